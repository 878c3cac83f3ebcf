// The correction-letter printout: its path reader on real documents, the
// masks of its values, and the page read back from its PDF, for a letter the
// loopback tax authority registered (homologation) and for the real letter
// of the samples (production).
#include "DANFeTeste.h"
#include "ReportTestSupport.h"
#include "ServicosNFeTeste.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/printing/uCCeImp.h"
#include "fiscal/printing/uLeitorXML.h"

#include "support/FiscalFixtures.h"
#include "support/TempDir.h"

#include <QFile>

namespace {

// A real production correction event and the invoice it refers to, both read from the test data
// folder.
const QString cartaReal = QStringLiteral("procEventoNFe-cce-real-production.xml");
const QString notaReal = QStringLiteral("35180834128745000152550010000476121675985748-procNFe.xml");

// The report's texts as generated, which the checks below search by caption.
QStringList textosDaCarta(TCCeImp &Carta)
{
    return documentTexts(Carta.Gerar());
}

}  // namespace

// Group paths are comma-separated element names. The cases show that the match ignores case
// (infevento, DHEVENTO, nfeproc) and that an attribute is read by the same name lookup as an
// element.
TEST(LeitorXML, LeValoresPorCaminhoDeGrupos)
{
    TLeitorXML evento;
    evento.LerArquivo(FiscalFixtures::ArquivoDados(cartaReal));
    TLeitorXML nota;
    nota.LerArquivo(FiscalFixtures::ArquivoDados(notaReal));
    const struct {
        const TLeitorXML &leitor;
        const char *grupos;
        const char *nome;
        const char *valor;
    } casos[] = {
        {evento, "ProcEventoNFe,evento,infevento", "cOrgao", "53"},
        {evento, "ProcEventoNFe,evento,infevento", "DHEVENTO", "2018-10-05T17:34:36-03:00"},
        {evento, "ProcEventoNFe,evento,infevento,detEvento", "descEvento", "Carta de Correcao"},
        // The answer's infEvento, not the request's.
        {evento, "ProcEventoNFe,retevento,infevento", "cStat", "135"},
        // An attribute.
        {evento, "ProcEventoNFe,evento,infevento", "Id", "ID1101105318101102879300017355001000006670120427680001"},
        {nota, "nfeproc,nfe,infnfe", "id", "NFe35180834128745000152550010000476121675985748"},
        {nota, "nfeproc,nfe,infnfe,ide", "nNF", "47612"},
        // A first group that is absent: the value is read from the whole text.
        {evento, "semgrupo,infevento", "tpEvento", "110110"},
        {evento, "ProcEventoNFe,evento,infevento", "naoexiste", ""},
    };
    // The streamed groups and name identify the failing case.
    for (const auto &caso : casos)
        EXPECT_EQ(QString::fromUtf8(caso.valor),
                  caso.leitor.LerValor(QString::fromLatin1(caso.grupos), QString::fromLatin1(caso.nome)))
            << caso.grupos << " " << caso.nome;

    // A text set directly: entities are decoded, and an empty element reads as an empty string.
    TLeitorXML proprio;
    proprio.SetTexto(QStringLiteral("<a><b>Frete &amp; seguro</b><c/></a>"));
    EXPECT_EQ(QStringLiteral("Frete & seguro"), proprio.LerValor(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_EQ(QString(), proprio.LerValor(QStringLiteral("a"), QStringLiteral("c")));

    // A file that does not exist leaves the text as it was.
    proprio.LerArquivo(QStringLiteral("/nao/existe.xml"));
    EXPECT_EQ(QStringLiteral("<a><b>Frete &amp; seguro</b><c/></a>"), proprio.Texto());
}

// When the digits are fewer than the 0 slots of the mask, zeros pad the left: 6670 under
// 000.000.000 gives 000.006.670, and an empty value gives the bare mask. Other mask characters are
// copied. In the #0#0 case each # prints as a space.
TEST(CartaCorrecao, MascarasDosValores)
{
    const struct {
        const char *valor;
        const char *mascara;
        const char *esperado;
    } casos[] = {
        {"6670", "000.000.000", "000.006.670"},
        {"1", "000", "001"},
        {"01310100", "00000-000", "01310-100"},
        {"11028793000173", "00.000.000/0000-00", "11.028.793/0001-73"},
        {"53", "00", "53"},
        {"12", "#0#0", " 1 2"},
        {"", "000", "000"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(QString::fromLatin1(caso.esperado),
                  MascararValorCCe(QString::fromLatin1(caso.valor), QString::fromLatin1(caso.mascara)))
            << caso.valor << " " << caso.mascara;
}

// Printing a production letter must yield no homologation watermark. Each caption's value is
// checked both in the report model and in the rendered PDF text.
TEST(CartaCorrecao, CartaRealDeProducaoSemMarcaDagua)
{
    TempDir pasta;
    TCCeImp carta;
    carta.SetArquivoNFe(FiscalFixtures::ArquivoDados(notaReal));
    carta.SetArquivoEvento(FiscalFixtures::ArquivoDados(cartaReal));
    // The author feeds the "Desenvolvido por" footer that is checked below.
    carta.SetAutor(QStringLiteral("Velquora"));
    const QString arquivo = pasta.file(QStringLiteral("cce/carta.pdf"));
    carta.DefinirSaida(TCCeImp::SaidaPDF, arquivo);
    carta.Executar();

    ASSERT_TRUE(QFile::exists(arquivo));
    // The whole letter fits on one page.
    EXPECT_EQ(QStringLiteral("1"), pdfInfo(arquivo, "Pages"));
    // simplified() folds pdftotext's line breaks, so phrases broken across lines still match.
    const QString texto = pdfText(arquivo).simplified();
    const QStringList textos = textosDaCarta(carta);
    const struct {
        const char *legenda;
        QStringList valores;
    } campos[] = {
        {"SÉRIE", {QStringLiteral("001")}},
        {"NÚMERO DA NOTA FISCAL ELETRÔNICA", {QStringLiteral("000.047.612")}},
        {"CHAVE DE ACESSO", {QStringLiteral("3518 0834 1287 4500 0152 5500 1000 0476 1216 7598 5748")}},
        {"ÓRGÃO", {QStringLiteral("53")}},
        {"TIPO DE AMBIENTE", {QStringLiteral("1 - PRODUÇÃO")}},
        {"DATA E HORÁRIO DO EVENTO", {QStringLiteral("05/10/2018 17:34:36")}},
        {"EVENTO", {QStringLiteral("110110")}},
        {"DESCRIÇÃO DO EVENTO", {QStringLiteral("Carta de Correcao")}},
        {"SEQUÊNCIA DO EVENTO", {QStringLiteral("1")}},
        {"VERSÃO DO EVENTO", {QStringLiteral("1.00")}},
        // The section title, then the box with the event file's name.
        {"CARTA DE CORREÇÃO ELETRÔNICA", {QStringLiteral("ÓRGÃO"), cartaReal}},
        {"STATUS", {QStringLiteral("135 - Evento registrado e vinculado a NF-e")}},
        {"PROTOCOLO", {QStringLiteral("353180043800804")}},
        {"DATA E HORÁRIO DO REGISTRO", {QStringLiteral("05/10/2018 17:34:57")}},
        // The issuer, then the recipient (a person: a CPF).
        {"CNPJ / CPF", {QStringLiteral("34.128.745/0001-52"), QStringLiteral("688.348.469-82")}},
        {"CEP", {QStringLiteral("13877-123"), QStringLiteral("37440-123")}},
        {"ESTADO", {QStringLiteral("SP"), QStringLiteral("MG")}},
    };
    // Only the last value is searched in the PDF text, because captions such as CEP and ESTADO
    // repeat for the issuer and the recipient.
    for (const auto &campo : campos) {
        EXPECT_EQ(campo.valores, ValoresDasLegendas(textos, QString::fromUtf8(campo.legenda))) << campo.legenda;
        EXPECT_TRUE(texto.contains(campo.valores.last())) << campo.legenda;
    }
    for (const QString &esperado :
         {QStringLiteral("RELATÓRIO DE CARTA DE CORREÇÃO ELETRÔNICA"), QStringLiteral("REMETENTE / DESTINATÁRIO"),
          QStringLiteral("Nota 6670 referente a serviços de transportes"),
          QStringLiteral("A Carta de Correcao e disciplinada"), QStringLiteral("DATA E HORA DA IMPRESSÃO:"),
          QStringLiteral("Desenvolvido por Velquora")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
    // The homologation watermark must be absent in production.
    EXPECT_FALSE(textos.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
}

// A missing invoice file does not stop the printout: the invoice's fields print as bare masks
// while the event's fields are filled. No author is set, so no "Desenvolvido por" line is printed.
TEST(CartaCorrecao, ArquivoAusenteImprimeSemValores)
{
    TCCeImp carta;
    carta.SetArquivoNFe(QStringLiteral("/nao/existe-nfe.xml"));
    carta.SetArquivoEvento(FiscalFixtures::ArquivoDados(cartaReal));
    const QStringList textos = textosDaCarta(carta);
    // The invoice's values are empty (the masks alone), the event's are there.
    EXPECT_TRUE(textos.contains(QStringLiteral("000.000.000")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Carta de Correcao")));
    EXPECT_FALSE(std::any_of(textos.begin(), textos.end(),
                             [](const QString &t) { return t.startsWith(QStringLiteral("Desenvolvido por")); }));
}

// Uses the NF-e services fixture's fiscal component, NovaNota and program folder.
class CartaCorrecaoTeste : public ServicosNFeTeste {};

// End to end: note 1001 is sent and authorised, a correction letter event is registered for it,
// and the letter is printed from the saved event file.
TEST_F(CartaCorrecaoTeste, CartaRegistradaEmHomologacao)
{
    NotaFiscal &nota = NovaNota(1001);
    ASSERT_TRUE(fiscal.Enviar(1001, false, true));
    ASSERT_EQ(100, nota.cStat());
    // The event is added to the component's event collection. After EnviarEvento, the authority's
    // answer is read from RetInfEvento, including the saved file's name.
    TInfEventoCollectionItem &evento = fiscal.EventoNFe().Evento.Add();
    evento.InfEvento.tpEvento = TfscTpEvento::teCCe;
    evento.InfEvento.nSeqEvento = 1;
    evento.InfEvento.dhEvento = QDateTime::currentDateTime();
    evento.InfEvento.detEvento.xCorrecao = QStringLiteral("Bairro correto: Centro");
    ASSERT_TRUE(fiscal.EnviarEvento(1));
    // 135 is the same registered-and-linked status as the real letter's.
    ASSERT_EQ(135, evento.RetInfEvento.cStat);
    ASSERT_TRUE(QFile::exists(evento.RetInfEvento.NomeArquivo));

    TCCeImp carta;
    carta.SetArquivoNFe(ArquivoDaNota(nota));
    carta.SetArquivoEvento(evento.RetInfEvento.NomeArquivo);
    const QString arquivo = programa.file(QStringLiteral("carta.pdf"));
    carta.DefinirSaida(TCCeImp::SaidaPDF, arquivo);
    carta.Executar();
    const TNFe &nfe = nota.NFe();
    const QStringList textos = textosDaCarta(carta);
    // Note number 1001 under the nine-digit mask.
    EXPECT_EQ(QStringList{QStringLiteral("000.001.001")},
              ValoresDasLegendas(textos, QStringLiteral("NÚMERO DA NOTA FISCAL ELETRÔNICA")));
    EXPECT_EQ(QStringList{QStringLiteral("2 - HOMOLOGAÇÃO - SEM VALOR FISCAL")},
              ValoresDasLegendas(textos, QStringLiteral("TIPO DE AMBIENTE")));
    EXPECT_EQ(QStringList{evento.RetInfEvento.nProt}, ValoresDasLegendas(textos, QStringLiteral("PROTOCOLO")));
    // The issuer's document is put under the CNPJ mask; the recipient is expected to carry the
    // same CPF as in the real sample.
    EXPECT_EQ((QStringList{MascararValorCCe(nfe.emit.CNPJCPF, QStringLiteral("00.000.000/0000-00")),
                           QStringLiteral("688.348.469-82")}),
              ValoresDasLegendas(textos, QStringLiteral("CNPJ / CPF")));
    // Eight-digit CEPs, the issuer's with its leading zero.
    EXPECT_EQ((QStringList{QStringLiteral("01302-000"), QStringLiteral("01305-100")}),
              ValoresDasLegendas(textos, QStringLiteral("CEP")));
    const QString texto = pdfText(arquivo).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Bairro correto: Centro"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(evento.RetInfEvento.nProt));

    // The diagonal watermark of the homologation environment (a turned
    // text, which pdftotext does not read back whole).
    EXPECT_TRUE(textos.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));

    // A correction of one short line fills the box's 13 lines with the filler.
    const qsizetype secao = textos.indexOf(QStringLiteral("CORREÇÃO"));
    // The correction section must be found before the lines after it are indexed.
    ASSERT_GE(secao, 0);
    // A one-line correction continues on its own line with repeats of " - *".
    EXPECT_TRUE(textos.value(secao + 1).startsWith(QStringLiteral("Bairro correto: Centro - * - *")));
    // Each of the next twelve lines must hold only the filler: after the dashes and asterisks are
    // removed, only blanks remain.
    for (int i = 2; i <= 13; ++i) {
        QString linha = textos.value(secao + i);
        EXPECT_TRUE(linha.contains(QStringLiteral(" - *"))) << i;
        EXPECT_TRUE(linha.remove(u'-').remove(u'*').trimmed().isEmpty()) << linha.toStdString();
    }
    // The conditions-of-use section follows straight after the thirteenth line, so the box has
    // exactly thirteen lines.
    EXPECT_EQ(QStringLiteral("CONDIÇÕES DE USO"), textos.value(secao + 14));
}
