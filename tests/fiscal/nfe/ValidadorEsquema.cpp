/*
 * Validates XML text written by the tests against the NF-e schemas through TDFeSSL, with libxml2
 * as the backend. It also hands out schema paths: the shipped schemas unchanged, or a copy of the
 * schema folder in which the first Signature reference of leiauteNFe is optional. The copy is
 * built lazily, on the first call of either of the two getters that use it, and both getters then
 * share it. If any .xsd file cannot be read, patched or written, that first call throws
 * std::runtime_error.
 */
#include "ValidadorEsquema.h"

#include "fiscal/dfe/DFeSSL.h"

#include "support/FiscalFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace {

// The temporary copy of the NF-e schema folder with the optional Signature.
const QTemporaryDir &PastaSemAssinatura()
{
    // The function-local static builds the folder once per run. The unique_ptr keeps the
    // QTemporaryDir, and so its files, alive until program exit.
    static const std::unique_ptr<QTemporaryDir> pasta = [] {
        auto dir = std::make_unique<QTemporaryDir>();
        const QDir origem(FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe")));
        for (const QString &nome : origem.entryList({QStringLiteral("*.xsd")}, QDir::Files)) {
            QFile entrada(origem.filePath(nome));
            if (!entrada.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + nome.toStdString());
            QByteArray texto = entrada.readAll();
            // Only this file is patched; every other .xsd file is copied unchanged, so the folder
            // holds the whole set.
            if (nome == QLatin1String("leiauteNFe_v4.00.xsd")) {
                // The first reference is the one inside TNFe.
                const QByteArray obrigatoria = "<xs:element ref=\"ds:Signature\"/>";
                const qsizetype pos = texto.indexOf(obrigatoria);
                if (pos < 0)
                    throw std::runtime_error("Signature reference not found in leiauteNFe");
                // Replaces only the first occurrence, adding minOccurs="0"; any later Signature
                // references stay mandatory.
                texto.replace(pos, obrigatoria.size(), "<xs:element ref=\"ds:Signature\" minOccurs=\"0\"/>");
            }
            QFile saida(dir->filePath(nome));
            if (!saida.open(QIODevice::WriteOnly) || saida.write(texto) != texto.size())
                throw std::runtime_error("cannot write the schema copy " + nome.toStdString());
        }
        return dir;
    }();
    return *pasta;
}

} // namespace

QStringList ValidarContraEsquema(const QString &Xml, const QString &ArquivoEsquema)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsLibXml2);
    QString erro;
    // An invalid document with no message from the validator still yields one entry, so callers
    // can judge validity by emptiness alone.
    if (ssl.Validar(Xml, ArquivoEsquema, erro))
        return {};
    return {erro.isEmpty() ? QStringLiteral("documento inválido") : erro};
}

QString EsquemaNFeSemAssinatura()
{
    return PastaSemAssinatura().filePath(QStringLiteral("nfe_v4.00.xsd"));
}

QString EsquemaProcNFeSemAssinatura()
{
    return PastaSemAssinatura().filePath(QStringLiteral("procNFe_v4.00.xsd"));
}

QString EsquemaNFe()
{
    return FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/nfe_v4.00.xsd"));
}
