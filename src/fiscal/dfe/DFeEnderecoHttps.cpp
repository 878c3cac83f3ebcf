/*
 * Parses the trimmed URL strictly and accepts it only if it is valid, uses https and has a host;
 * otherwise it throws with the URL as given.
 */
#include "fiscal/dfe/DFeEnderecoHttps.h"

#include "fiscal/dfe/EFiscalDFeException.h"

#include <QUrl>

void ConferirEnderecoHttps(const QString &Servico, const QString &URL)
{
    const QUrl endereco(URL.trimmed(), QUrl::StrictMode);
    if (endereco.isValid() && endereco.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !endereco.host().isEmpty())
        return;
    throw EFiscalDFeException(
        QStringLiteral("O endereço do serviço \"%1\" não usa HTTPS e foi recusado: %2").arg(Servico, URL));
}
