#pragma once

#include "platform/net/PostalCodeClient.h"

#include <optional>

// The postal-code service as sistema.ini beside the executable names it:
// [Cep] "Protocolo" (https unless set) and "Servidor" (host, optional port
// and path before the code; viacep.com.br/ws unless set).
PostalCodeClient::Settings ConfiguracaoCep();

// What the registration windows' "Buscar pelo CEP" (F2) asks and finds: the
// input box "Busca de CEP" / "Informe o CEP (somente números)"; only the
// digits of the answer count, and unless there are exactly 8 the message
// "CEP inválido"; then the service is asked under the hourglass. The
// address, or nullopt when the user cancelled, the code was refused, the
// service knows no address or gives one that EnderecoCepValido refuses
// (said with "CEP não encontrado!" when `avisarNaoEncontrado`) or could not
// be asked (said with the reason). Values longer than their column are cut
// when written into the row, as every value is.
std::optional<PostalAddress> BuscarCep(bool avisarNaoEncontrado);

// An answer of the service that may fill a record: a CEP of eight digits
// (with or without its hyphen), a state of the IBGE list, an IBGE city code
// of seven digits, and no control or format characters (line breaks,
// direction overrides) in any value.
bool EnderecoCepValido(const PostalAddress &endereco);
