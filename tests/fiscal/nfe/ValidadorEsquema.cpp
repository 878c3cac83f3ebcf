#include "ValidadorEsquema.h"

#include "../dfe/AmostrasFiscais.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

void ColetarErro(void *contexto, xmlErrorPtr erro)
{
    auto *mensagens = static_cast<QStringList *>(contexto);
    if (erro && erro->message)
        *mensagens << QString::fromUtf8(erro->message).trimmed();
}

// Compiled schemas by file, for the whole test run.
xmlSchemaPtr EsquemaCompilado(const QString &Arquivo)
{
    static std::map<QString, xmlSchemaPtr> esquemas;
    auto it = esquemas.find(Arquivo);
    if (it != esquemas.end())
        return it->second;
    const QByteArray caminho = QFile::encodeName(Arquivo);
    xmlSchemaParserCtxtPtr contexto = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr esquema = xmlSchemaParse(contexto);
    xmlSchemaFreeParserCtxt(contexto);
    if (!esquema)
        throw std::runtime_error("schema does not compile: " + Arquivo.toStdString());
    esquemas.emplace(Arquivo, esquema);
    return esquema;
}

// The temporary copy of the NF-e schema folder with the optional Signature.
const QTemporaryDir &PastaSemAssinatura()
{
    static const std::unique_ptr<QTemporaryDir> pasta = [] {
        auto dir = std::make_unique<QTemporaryDir>();
        const QDir origem(EsquemaFiscal(QStringLiteral("nfe")));
        for (const QString &nome : origem.entryList({QStringLiteral("*.xsd")}, QDir::Files)) {
            QFile entrada(origem.filePath(nome));
            if (!entrada.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + nome.toStdString());
            QByteArray texto = entrada.readAll();
            if (nome == QLatin1String("leiauteNFe_v4.00.xsd")) {
                // The first reference is the one inside TNFe.
                const QByteArray obrigatoria = "<xs:element ref=\"ds:Signature\"/>";
                const qsizetype pos = texto.indexOf(obrigatoria);
                if (pos < 0)
                    throw std::runtime_error("Signature reference not found in leiauteNFe");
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
    QStringList mensagens;
    xmlSchemaPtr esquema = EsquemaCompilado(ArquivoEsquema);
    const QByteArray texto = Xml.toUtf8();
    xmlResetLastError();
    xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), "documento.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc) {
        const xmlError *erro = xmlGetLastError();
        mensagens << QStringLiteral("XML mal formado: ") + (erro && erro->message ? QString::fromUtf8(erro->message) : QString());
        return mensagens;
    }
    xmlSchemaValidCtxtPtr validacao = xmlSchemaNewValidCtxt(esquema);
    xmlSchemaSetValidStructuredErrors(validacao, ColetarErro, &mensagens);
    const int resultado = xmlSchemaValidateDoc(validacao, doc);
    xmlSchemaFreeValidCtxt(validacao);
    xmlFreeDoc(doc);
    if (resultado != 0 && mensagens.isEmpty())
        mensagens << QStringLiteral("validação falhou (código %1)").arg(resultado);
    return mensagens;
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
    return EsquemaFiscal(QStringLiteral("nfe/nfe_v4.00.xsd"));
}
