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
// service knows no address (said with "CEP não encontrado!" when
// `avisarNaoEncontrado`) or could not be asked (said with the reason).
std::optional<PostalAddress> BuscarCep(bool avisarNaoEncontrado);
