// Signature wrapping: a genuinely signed document with a forged copy of the
// signed element put where a reader would take it. Every verifier must
// refuse what it cannot vouch for, whatever the signature over the genuine
// part says.

#include "fiscal/dfe/DFeSSL.h"

#include "support/AssinaturaFiscal.h"
#include "support/FiscalFixtures.h"
#include "support/TestCertificates.h"

#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

// The 44 digits after "NFe" make an Id of 47 characters, the same length idDe reads, so a forged
// infNFe can carry an Id that differs from the genuine one.
const QString kChaveForjada = QStringLiteral("35180899999999000191550010000999991999999990");

// One wrapped variant of a signed document: a label for SCOPED_TRACE, the altered XML, and the
// expected error text. A null mensagem means only the refusal and a non-empty error are checked,
// as in the event test.
struct Forma {
    const char *nome;
    QString xml;
    const char *mensagem = nullptr; // %1: the genuine Id
};

// Expected error for every form where a second infNFe appears, whether it sits before or after the
// genuine one, in an Object inside the Signature, or outside the NFe element.
const char *const kRepetido = "Erro: Elemento infNFe repetido no documento";

// The element `nome` of the text, tags included.
QString ElementoForjado(const QString &xml, const QString &nome)
{
    // The trailing space matches only a start tag that carries attributes, and keeps a longer name
    // such as infNFeSupl from matching. Only the first occurrence is taken.
    const qsizetype inicio = xml.indexOf(QLatin1Char('<') + nome + QLatin1Char(' '));
    const QString fim = QStringLiteral("</") + nome + QLatin1Char('>');
    // The length runs to the end of the first closing tag after the start. For example, if
    // "<infNFe " starts at 10 and "</infNFe>" (9 chars) starts at 100, the length is 100 + 9 - 10
    // = 99, covering characters 10 through 108.
    return xml.mid(inicio, xml.indexOf(fim, inicio) + fim.size() - inicio);
}

// The genuine infNFe with another total and buyer, and the given Id.
QString InfNFeForjado(const QString &genuino, const QString &id)
{
    QString forjado = genuino;
    // Adding 4 skips the four characters of Id=" so that aspas points at the first character of
    // the value. Only the first Id in the element is changed, which is the element's own Id.
    const qsizetype aspas = forjado.indexOf(QLatin1String("Id=\"")) + 4;
    forjado.replace(aspas, forjado.indexOf(QLatin1Char('"'), aspas) - aspas, id);
    forjado.replace(QLatin1String("<xNome>ROBERTO</xNome>"), QLatin1String("<xNome>FORJADO</xNome>"));
    // Prefixing the total with 1 changes its value whatever it was, so the forged copy differs
    // from the genuine one even if the buyer name is absent and the previous replace did nothing.
    forjado.replace(QLatin1String("<vNF>"), QLatin1String("<vNF>1"));
    return forjado;
}

// Reads 47 characters after the first Id=" in the document, which is "NFe" plus 44 digits. This
// only works when the first Id in the document is the one on infNFe.
QString idDe(const QString &assinado)
{
    return assinado.mid(assinado.indexOf(QLatin1String("Id=\"")) + 4, 47);
}

// The usual wrapping forms over a signed NF-e.
std::vector<Forma> FormasDeNFe(const QString &assinado)
{
    const QString genuino = ElementoForjado(assinado, QStringLiteral("infNFe"));
    const QString idGenuino = idDe(assinado);
    const QString outroId = QStringLiteral("NFe") + kChaveForjada;
    // Runs from "<Signature" to the end of the document. The later .left(indexOf("</Signature>") +
    // 12) trims it to the Signature element alone, because 12 is the length of "</Signature>".
    const QString assinatura = assinado.mid(assinado.indexOf(QLatin1String("<Signature")));
    // Replaces the genuine infNFe in a copy of assinado. QString::replace mutates that copy, so
    // assinado stays intact for every other form.
    auto trocar = [&](const QString &por) { return QString(assinado).replace(genuino, por); };

    // The forged infNFe keeps the genuine Id in the normal place, and the genuine element moves
    // into an Object inside the Signature. A verifier that resolves the reference there would pass
    // the digest while a reader takes the forged content.
    QString noObjeto = trocar(InfNFeForjado(genuino, idGenuino));
    noObjeto.replace(QLatin1String("</Signature>"), QStringLiteral("<Object>") + genuino + QStringLiteral("</Object></Signature>"));
    QString noObjetoOutroId = trocar(InfNFeForjado(genuino, outroId));
    noObjetoOutroId.replace(QLatin1String("</Signature>"), QStringLiteral("<Object>") + genuino + QStringLiteral("</Object></Signature>"));
    // Puts the forged infNFe ahead of the signed NFe inside a new nfeProc root, outside the signed
    // element. The closing tag is appended, so this relies on assinado ending with the NFe
    // element.
    QString foraDoNFe = assinado;
    foraDoNFe.replace(QLatin1String("<NFe xmlns"), QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">")
                                                       + InfNFeForjado(genuino, outroId) + QStringLiteral("<NFe xmlns"));
    foraDoNFe += QStringLiteral("</nfeProc>");
    QString idEmOutroElemento = assinado;
    // An empty sibling carrying the genuine Id makes that Id appear twice. The expected message
    // therefore names the Id instead of infNFe.
    idEmOutroElemento.replace(QLatin1String("</NFe>"), QStringLiteral("<infNFeSupl Id=\"%1\"/></NFe>").arg(idGenuino));
    QString comentario = assinado;
    // A comment inside the signed element holding a fake ide, which canonicalization without
    // comments would leave out of the digest.
    comentario.replace(QLatin1String("<ide>"), QLatin1String("<!--<ide><nNF>99999</nNF></ide>--><ide>"));
    QString segundaAssinatura = assinado;
    // A full copy of the Signature goes right after the NFe start tag, so the document holds two
    // Signature elements.
    segundaAssinatura.replace(QLatin1String("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"),
                              QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + assinatura.left(assinatura.indexOf(QLatin1String("</Signature>")) + 12));
    // Every NFe form sets a message, so the test checks the exact error text. The last form
    // removes the Signature from its place and reinserts it before <ide>, inside the signed
    // infNFe.
    return {
        {"forjado antes, outro Id", trocar(InfNFeForjado(genuino, outroId) + genuino), kRepetido},
        {"forjado antes, mesmo Id", trocar(InfNFeForjado(genuino, idGenuino) + genuino), kRepetido},
        {"forjado depois, outro Id", trocar(genuino + InfNFeForjado(genuino, outroId)), kRepetido},
        {"forjado depois da assinatura", QString(assinado).replace(QLatin1String("</NFe>"), InfNFeForjado(genuino, outroId) + QStringLiteral("</NFe>")), kRepetido},
        {"genuino num Object da assinatura, mesmo Id", noObjeto, kRepetido},
        {"genuino num Object da assinatura, outro Id", noObjetoOutroId, kRepetido},
        {"forjado fora do NFe", foraDoNFe, kRepetido},
        {"Id repetido em outro elemento", idEmOutroElemento, "Erro: Id %1 repetido no documento"},
        {"Id repetido em xml:id", QString(assinado).replace(QLatin1String("</NFe>"), QStringLiteral("<x xml:id=\"%1\"/></NFe>").arg(idGenuino)),
         "Erro: Id %1 repetido no documento"},
        {"comentario dentro do elemento assinado", comentario, "Erro: Comentário dentro do elemento assinado infNFe"},
        {"assinatura repetida", segundaAssinatura, "Erro: Assinatura repetida no documento"},
        {"assinatura fora do lugar", QString(assinado).replace(assinatura.left(assinatura.indexOf(QLatin1String("</Signature>")) + 12), QString())
                                         .replace(QLatin1String("<ide>"), assinatura.left(assinatura.indexOf(QLatin1String("</Signature>")) + 12) + QStringLiteral("<ide>")),
         "Erro: Assinatura fora do lugar no documento"},
    };
}

// A fresh TDFeSSL per call, with the crypto library fixed to OpenSSL so only the XML signature
// library varies. erro is filled by ValidarAssinatura. An empty infElement leaves the verifier to
// locate the signed element through the reference.
bool VerificaForjado(TSSLXmlSignLib lib, const QString &xml, const QString &infElement, QString &erro)
{
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(lib);
    return ssl.ValidarAssinatura(xml, erro, infElement);
}

// Each form must be refused by all three signature libraries.
const TSSLXmlSignLib kVerificadores[] = {xsXmlSec, xsLibXml2, xsMsXml};

} // namespace

TEST(DFeAssinaturaForjadaTest, NFeEnvolvidaPorElementoForjadoERecusadaPorTodoVerificador)
{
    // Signs a fixture NFe with two items, with NFe as the root and infNFe as the signed element.
    const QString assinado = AssinarXml(FiscalFixtures::NFeComItens(2), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    for (TSSLXmlSignLib lib : kVerificadores) {
        QString erro;
        // ASSERT stops the test if the genuine document fails, so any refusal below is known to
        // come from the wrapping and not from the setup.
        ASSERT_TRUE(VerificaForjado(lib, assinado, QStringLiteral("infNFe"), erro)) << erro.toStdString();
        for (const Forma &forma : FormasDeNFe(assinado)) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(int(lib)).arg(QLatin1String(forma.nome)).toStdString());
            // A form equal to assinado would mean a replace pattern did not match. The loop would
            // then demand refusal of a genuine document.
            ASSERT_NE(assinado, forma.xml);
            EXPECT_FALSE(VerificaForjado(lib, forma.xml, QStringLiteral("infNFe"), erro));
            EXPECT_FALSE(erro.isEmpty());
            if (forma.mensagem) {
                // The genuine Id fills %1. Messages without a placeholder come back from arg
                // unchanged.
                EXPECT_EQ(QString::fromUtf8(forma.mensagem).arg(idDe(assinado)), erro);
            }
            // Without naming the signed element the verifier finds it by the reference.
            EXPECT_FALSE(VerificaForjado(lib, forma.xml, QString(), erro));
        }
    }
}

// An event: the signed element is infEvento inside evento. The registered
// event file holds the authority's answer with an infEvento of its own,
// which is not a copy of the signed one.
TEST(DFeAssinaturaForjadaTest, EventoEnvolvidoERecusadoEOArquivoDoEventoRegistradoVerifica)
{
    const QString real = FiscalFixtures::LerDados(QStringLiteral("procEventoNFe-cce-real-production.xml"));
    // Takes the first infEvento that has attributes in the registered event file, which is the
    // element the test treats as signed.
    const QString genuino = ElementoForjado(real, QStringLiteral("infEvento"));
    // Another Id: the reference still finds the genuine element.
    QString forjado = genuino;
    // Different text and a different Id prefix, so the forged copy differs in content, while the
    // reference still names the genuine Id.
    forjado.replace(QLatin1String("Nota 6670"), QLatin1String("Nota 9999"));
    forjado.replace(QLatin1String("Id=\"ID110110"), QLatin1String("Id=\"ID110111"));
    const QString evento = ElementoForjado(real, QStringLiteral("evento"));
    QString eventoForjado = evento;
    eventoForjado.replace(genuino, forjado);
    // The forged evento loses its Signature and is closed again by hand. It is therefore an
    // unsigned copy placed before the genuine evento.
    eventoForjado = eventoForjado.left(eventoForjado.indexOf(QLatin1String("<Signature"))) + QStringLiteral("</evento>");
    const Forma formas[] = {
        {"infEvento forjado antes", QString(real).replace(genuino, forjado + genuino)},
        {"evento forjado antes", QString(real).replace(evento, eventoForjado + evento)},
    };
    for (TSSLXmlSignLib lib : kVerificadores) {
        QString erro;
        // The unmodified file, including the authority's answer with its own infEvento, must
        // validate under every library before its wrapped forms are tried.
        EXPECT_TRUE(VerificaForjado(lib, real, QStringLiteral("infEvento"), erro)) << erro.toStdString();
        for (const Forma &forma : formas) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(int(lib)).arg(QLatin1String(forma.nome)).toStdString());
            EXPECT_FALSE(VerificaForjado(lib, forma.xml, QStringLiteral("infEvento"), erro));
            EXPECT_FALSE(erro.isEmpty());
        }
    }
}
