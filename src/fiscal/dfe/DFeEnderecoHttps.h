#pragma once

#include <QString>

// Only HTTPS reaches a tax authority: an endpoint with another scheme (an
// "http://" address of the endpoint table beside the program, of a setting
// or given by code) is refused before anything is sent, with
// EFiscalDFeException "O endereço do serviço <servico> não usa HTTPS e foi
// recusado: <url>". The scheme is matched without regard to case.
void ConferirEnderecoHttps(const QString &Servico, const QString &URL);
