#include "fiscal/dfe/DFeSSLHttpClass.h"

#include "fiscal/dfe/EFiscalDFeException.h"

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL &ssl) : m_ssl(ssl) {}

TDFeSSLHttpClass::~TDFeSSLHttpClass() = default;

void TDFeSSLHttpClass::NaoImplementado(const char *metodo) const
{
    throw EFiscalDFeException(QStringLiteral("Método \"") + QString::fromLatin1(metodo)
                              + QStringLiteral("\" não implementado em: ") + NomeClasse());
}

void TDFeSSLHttpClass::ConfigurarHTTP(const QString &, const QString &, const QString &)
{
    NaoImplementado("ConfigurarHTTP");
}

QString TDFeSSLHttpClass::Enviar(const QString &ConteudoXML, const QString &URL, const QString &SoapAction,
                                 const QString &MimeType)
{
    ConfigurarHTTP(URL, SoapAction, MimeType);
    return EnviarConfigurado(ConteudoXML);
}

QString TDFeSSLHttpClass::EnviarConfigurado(const QString &)
{
    NaoImplementado("Enviar");
}
