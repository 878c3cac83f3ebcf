// The event and voiding printouts of the DANFE component, from events and
// voidings the loopback tax authority registered and from the real
// correction letter of the samples, read back from their PDFs.
#include "DANFeTeste.h"
#include "ReportTestSupport.h"
#include "ServicosNFeTeste.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uInutNFe.h"
#include "fiscal/nfe/uNFeInutilizacao.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uRetEventoNFe.h"
#include "fiscal/nfe/uWebServices.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/ufrlDANFeEventoRLRetrato.h"
#include "fiscal/printing/ufrmNFeDAInutRLRetrato.h"

#include "support/Excecoes.h"
#include "support/FiscalFixtures.h"
#include "support/TestCertificates.h"

#include <QDate>
#include <QFile>
#include <QImage>

namespace {

// Both reasons are both sent to the loopback authority and searched for in the PDF text, so each
// assertion matches exactly what was registered.
const QString justificativaCancelamento = QStringLiteral("Pedido cancelado pelo cliente antes da entrega");
const QString justificativaInutilizacao = QStringLiteral("Numero pulado por falha no sistema");

// The real correction letter of the samples (production, registered 135).
void CopiarCartaReal(TInfEventoCollectionItem &Item)
{
    // The sample is parsed by a standalone reader, and its event fields and first return are then
    // copied field by field into the item. The item then looks like one the component registered
    // itself. Because this function returns void, an ASSERT failure returns early and leaves the
    // item partly filled.
    TRetEventoNFe leitor;
    leitor.Leitor.Arquivo = FiscalFixtures::LerDados(QStringLiteral("procEventoNFe-cce-real-production.xml"));
    ASSERT_TRUE(leitor.LerXml());
    // Only retEvento[0] is copied below, so the sample must hold exactly one return.
    ASSERT_EQ(1, leitor.retEvento.Count());
    const TInfEvento &ev = leitor.InfEvento;
    TInfEvento &destino = Item.InfEvento;
    destino.Id = ev.Id;
    destino.tpAmb = ev.tpAmb;
    destino.CNPJ = ev.CNPJ;
    destino.cOrgao = ev.cOrgao;
    destino.chNFe = ev.chNFe;
    destino.dhEvento = ev.dhEvento;
    destino.tpEvento = ev.tpEvento;
    destino.nSeqEvento = ev.nSeqEvento;
    destino.versaoEvento = ev.versaoEvento;
    destino.detEvento.descEvento = ev.detEvento.descEvento;
    destino.detEvento.xCorrecao = ev.detEvento.xCorrecao;
    // The conditions of use go through their getter and setter pair, not a plain field.
    destino.detEvento.SetxCondUso(ev.detEvento.xCondUso());
    // The status, reason, protocol and registration time from the return feed the printout's
    // status and protocol lines, for example "135 - " followed by xMotivo.
    const TRetInfEvento &r = leitor.retEvento[0].RetInfEvento;
    Item.RetInfEvento.tpAmb = r.tpAmb;
    Item.RetInfEvento.cStat = r.cStat;
    Item.RetInfEvento.xMotivo = r.xMotivo;
    Item.RetInfEvento.nProt = r.nProt;
    Item.RetInfEvento.dhRegEvento = r.dhRegEvento;
}

}  // namespace

// Each test gets a DANFE printer bound to the fixture's NF-e component, so the printing calls read
// their events and voidings from that component.
class EventosDANFeTeste : public ServicosNFeTeste {
protected:
    EventosDANFeTeste()
    {
        // The binding must come first: ImprimirEVENTO* and ImprimirINUTILIZACAO* take their data
        // from `fiscal`. With MostraPreview off, printing goes straight out, and the PDF folder
        // under `programa` makes the file names predictable through Pdf().
        danfe.SetFiscalNFe(&fiscal);
        danfe.MostraPreview = false;
        danfe.SetPathPDF(programa.file(QStringLiteral("pdf")));
    }

    // EXPECT rather than ASSERT lets the caller still get the note back and keep running when
    // sending or status 100 does not hold.
    NotaFiscal &NotaAutorizada(int Numero)
    {
        NotaFiscal &nota = NovaNota(Numero);
        EXPECT_TRUE(fiscal.Enviar(Numero, false, true));
        EXPECT_EQ(100, nota.cStat());
        return nota;
    }

    // A cancellation of the loaded invoice, sent and registered.
    TInfEventoCollectionItem &CancelamentoRegistrado()
    {
        // The event is added to the component's own list, so the later printing calls find it.
        // With sequence 1, EnviarEvento(1) sends it, and 135 is the status the tests take as
        // registered.
        TInfEventoCollectionItem &item = fiscal.EventoNFe().Evento.Add();
        item.InfEvento.tpEvento = TfscTpEvento::teCancelamento;
        item.InfEvento.nSeqEvento = 1;
        item.InfEvento.dhEvento = QDateTime::currentDateTime();
        item.InfEvento.detEvento.xJust = justificativaCancelamento;
        EXPECT_TRUE(fiscal.EnviarEvento(1));
        EXPECT_EQ(135, item.RetInfEvento.cStat);
        return item;
    }

    // The name is joined onto the folder the constructor gave SetPathPDF.
    QString Pdf(const QString &Nome) const { return programa.file(QStringLiteral("pdf/") + Nome); }

    TFiscalNFeDANFeRL danfe;
};

TEST_F(EventosDANFeTeste, CancelamentoRegistradoSaiComANotaDaChave)
{
    // The note is authorised before the cancellation is made, so the cancellation is of a loaded
    // invoice and prints with its issuer and recipient.
    const TNFe &nfe = NotaAutorizada(1001).NFe();
    const TInfEventoCollectionItem &cancelamento = CancelamentoRegistrado();
    // Only the digits of the Id remain, which is the raw access key. The barcode carries this
    // form, and FormatarChaveAcesso groups it for the text.
    const QString chave = SomenteNumeros(nfe.infNFe.Id);

    danfe.ImprimirEVENTOPDF();
    // Each event PDF is named from the digits of its own event Id plus "-procEventoNFe.pdf", not
    // from the note's key.
    const QString arquivo = Pdf(SomenteNumeros(cancelamento.InfEvento.Id) + QStringLiteral("-procEventoNFe.pdf"));
    ASSERT_EQ(arquivo, danfe.ArquivoPDF());
    ASSERT_TRUE(QFile::exists(arquivo));
    // FormatarNumeroNF pads and groups the number, so 1001 becomes "000.001.001".
    EXPECT_EQ(QStringLiteral("Evento - Nota fiscal nº 000.001.001"), pdfInfo(arquivo, "Title"));
    EXPECT_TRUE(pdfInfo(arquivo, "Keywords").startsWith(QStringLiteral("Número:000.001.001; Data de emissão: ")));
    EXPECT_EQ(QStringLiteral("1"), pdfInfo(arquivo, "Pages"));
    // Page 1 must carry exactly one barcode, a CODE-128 of the key digits.
    EXPECT_EQ(QStringList{QStringLiteral("CODE-128:") + chave}, decodeBarcodes(arquivo, 1));

    const QString texto = pdfText(arquivo).simplified();
    // containsInOrder checks sequence, so moving a block in the layout breaks this. The expected
    // order is title, note block, key, environment, event code 110111, status, protocol,
    // justification, issuer, then recipient.
    EXPECT_TRUE(containsInOrder(
        texto, {QStringLiteral("CANCELAMENTO DE NF-E"), QStringLiteral("NOTA FISCAL ELETRÔNICA"),
                QStringLiteral("000.001.001"), FormatarChaveAcesso(chave), QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
                QStringLiteral("110111"), QStringLiteral("135 - ") + cancelamento.RetInfEvento.xMotivo,
                cancelamento.RetInfEvento.nProt, QStringLiteral("JUSTIFICATIVA"), justificativaCancelamento,
                QStringLiteral("EMITENTE"), nfe.emit.xNome, QStringLiteral("DESTINATÁRIO / REMETENTE"), nfe.dest.xNome}))
        << texto.toStdString();
    // A cancellation has neither the conditions-of-use band nor the correction band.
    EXPECT_FALSE(texto.contains(QStringLiteral("CONDIÇÕES DE USO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CORREÇÃO")));
}

TEST_F(EventosDANFeTeste, CartaRealSemSuaNotaTemOBlocoDaChaveESemPartes)
{
    // No NF-e is loaded for this letter, so the note block comes from its key alone.
    TInfEventoCollectionItem &carta = fiscal.EventoNFe().Evento.Add();
    CopiarCartaReal(carta);
    danfe.Sistema = QStringLiteral("Ovani");
    danfe.Usuario = QStringLiteral("MARIA");

    danfe.ImprimirEVENTOPDF();
    const QString arquivo = danfe.ArquivoPDF();
    // The name comes from the Id copied from the sample, whose digits make the file name.
    ASSERT_EQ(Pdf(QStringLiteral("1101105318101102879300017355001000006670120427680001-procEventoNFe.pdf")), arquivo);
    const QString texto = pdfText(arquivo).simplified();
    // Model, series, number and month/year come from the key alone.
    EXPECT_TRUE(containsInOrder(
        texto, {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), QStringLiteral("MODELO"), QStringLiteral("55"),
                QStringLiteral("001"), QStringLiteral("000.006.670"), QStringLiteral("10/18"),
                QStringLiteral("5318 1011 0287 9300 0173 5500 1000 0066 7012 0427 6800"), QStringLiteral("53"),
                QStringLiteral("PRODUÇÃO"), QStringLiteral("05/10/2018 17:34:36"), QStringLiteral("110110"),
                QStringLiteral("Carta de Correcao"), QStringLiteral("135 - "), QStringLiteral("CONDIÇÕES DE USO"),
                QStringLiteral("CORREÇÃO"), QStringLiteral("Nota 6670 referente")}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("EMITENTE")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DESTINATÁRIO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("JUSTIFICATIVA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("HOMOLOGAÇÃO")));
    // Sistema and Usuario both reach the footer credit, joined by " - ", as LinhaCredito's cases
    // show.
    EXPECT_TRUE(texto.contains(QStringLiteral("Ovani")));
    EXPECT_TRUE(texto.contains(QStringLiteral(" - MARIA")));

    // Each numbered item of the conditions starts its own line.
    const QStringList linhas = LinhasPDF(arquivo, 1);
    for (const QString &item : {QStringLiteral("I - as variaveis"), QStringLiteral("II - a correcao"),
                                QStringLiteral("III - a data de emissao")}) {
        EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [&](const QString &l) { return l.startsWith(item); }))
            << item.toStdString() << "\n" << linhas.join(u'\n').toStdString();
    }
}

TEST_F(EventosDANFeTeste, OrgaoZeroMostraOEstadoDaChave)
{
    TInfEventoCollectionItem &carta = fiscal.EventoNFe().Evento.Add();
    CopiarCartaReal(carta);
    // An organ code of 0 makes the printout fall back to the state taken from the key, which is 53
    // here.
    carta.InfEvento.cOrgao = 0;
    // Criar plus render gives the report document without writing a PDF. documentTexts lists the
    // texts in drawing order, so a caption's value is the entry right after it.
    const ReportDocument documento = TfrlDANFeEventoRLRetrato::Criar(danfe, carta, nullptr)->RLEvento.render();
    const QStringList textos = documentTexts(documento);
    const qsizetype orgao = textos.indexOf(QStringLiteral("ORGAO"));
    ASSERT_GE(orgao, 0);
    EXPECT_EQ(QStringLiteral("53"), textos.value(orgao + 1));
}

TEST_F(EventosDANFeTeste, CadaTipoDeEventoTemSeuTituloESuasFaixas)
{
    // Each row gives a kind, its expected title, and whether the justification, conditions or
    // description, and correction bands appear.
    const struct {
        TfscTpEvento tipo;
        const char *titulo;
        bool justificativa;
        bool condicoes;
        bool correcao;
    } casos[] = {
        {TfscTpEvento::teCCe, "CARTA DE CORREÇÃO ELETRÔNICA", false, true, true},
        {TfscTpEvento::teCancelamento, "CANCELAMENTO DE NF-E", true, false, false},
        {TfscTpEvento::teManifDestConfirmacao, "CONFIRMAÇÃO DA OPERAÇÃO", false, false, false},
        {TfscTpEvento::teManifDestCiencia, "CIÊNCIA DA EMISSÃO/OPERAÇÃO", false, false, false},
        {TfscTpEvento::teManifDestDesconhecimento, "DESCONHECIMENTO DA OPERAÇÃO", false, false, false},
        {TfscTpEvento::teManifDestOperNaoRealizada, "OPERAÇÃO NÃO REALIZADA", true, false, false},
        // EPEC: its values under "DESCRIÇÃO", no correction.
        {TfscTpEvento::teEPECNFe, "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC", false, true, false},
        {TfscTpEvento::teCancelamentoPorSubstituicao, "CANCELAMENTO DE NF-E POR SUBSTITUIÇÃO", true, false, false},
        // A kind without a printout of its own keeps every band.
        {TfscTpEvento::tePedProrrog1, "NOME DO EVENTO", true, true, true},
    };
    for (const auto &caso : casos) {
        // Each case uses a fresh item that is never added to the component. Every detail field is
        // filled, so any band the layout includes has text to show.
        TInfEventoCollectionItem evento;
        evento.InfEvento.tpEvento = caso.tipo;
        evento.InfEvento.chNFe = QStringLiteral("53181011028793000173550010000066701204276800");
        evento.InfEvento.detEvento.xJust = QStringLiteral("Justificativa do evento de teste");
        evento.InfEvento.detEvento.chNFeRef = QStringLiteral("35240111222333000181550010000000011000000019");
        evento.InfEvento.detEvento.dest.CNPJCPF = QStringLiteral("11222333000181");
        // The EPEC case expects this value grouped as "1.234.567,89".
        evento.InfEvento.detEvento.vNF = Currency::fromDouble(1234567.89);
        const ReportDocument documento = TfrlDANFeEventoRLRetrato::Criar(danfe, evento, nullptr)->RLEvento.render();
        const QString texto = documentTexts(documento).join(u'\n');
        SCOPED_TRACE(caso.titulo);
        EXPECT_EQ(QString::fromUtf8(caso.titulo), TfrlDANFeEventoRLRetrato::TituloEvento(evento));
        // The page header and the event block both carry the title.
        EXPECT_GE(texto.count(QString::fromUtf8(caso.titulo)), 2);
        EXPECT_EQ(caso.justificativa, texto.contains(QStringLiteral("JUSTIFICATIVA")));
        // The conditions column counts either the CONDIÇÕES DE USO band or the DESCRIÇÃO band that
        // EPEC uses. The newlines demand DESCRIÇÃO as a whole text, not part of another caption.
        EXPECT_EQ(caso.condicoes, texto.contains(QStringLiteral("CONDIÇÕES DE USO")) || texto.contains(QStringLiteral("\nDESCRIÇÃO\n")));
        // The newlines keep "CARTA DE CORREÇÃO ELETRÔNICA" in the title from counting as the
        // correction band.
        EXPECT_EQ(caso.correcao, texto.contains(QStringLiteral("\nCORREÇÃO\n")));
        if (caso.tipo == TfscTpEvento::teEPECNFe) {
            EXPECT_TRUE(texto.contains(QStringLiteral("Valor da Nota   : 1.234.567,89"))) << texto.toStdString();
        }
        if (caso.tipo == TfscTpEvento::teCancelamentoPorSubstituicao) {
            EXPECT_TRUE(texto.contains(QStringLiteral("35240111222333000181550010000000011000000019")));
        }
    }
}

TEST_F(EventosDANFeTeste, CadaEventoEUmTrabalhoDeImpressao)
{
    // After the cancellation and the copied letter, the component holds two events.
    NotaAutorizada(1002);
    CancelamentoRegistrado();
    CopiarCartaReal(fiscal.EventoNFe().Evento.Add());
    const QString arquivo = programa.file(QStringLiteral("impresso.pdf"));
    // The counter is read after printing, once every dialog has been counted.
    const std::shared_ptr<int> dialogos = ImprimirEmPDF(danfe, arquivo);
    danfe.ImprimirEVENTO();
    // Two events give two print jobs, and each job passes through the dialog once.
    EXPECT_EQ(2, *dialogos);
    // The last job (the letter) is the one left in the file; its key matches
    // no loaded NF-e, so it prints alone, without issuer and recipient.
    const QString texto = pdfText(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("Nota 6670 referente")));
    EXPECT_FALSE(texto.contains(QStringLiteral("EMITENTE")));
}

TEST_F(EventosDANFeTeste, InutilizacaoRegistradaImpressaEReimpressaDaProva)
{
    // The CNPJ comes from the test certificate.
    const QString cnpj = QString::fromLatin1(TestCertificates::kCNPJ);
    // The numbers 2001 to 2003 of model 55, series 1, in the current year are voided.
    fiscal.WebServices().Inutiliza(cnpj, justificativaInutilizacao, QDate::currentDate().year(), 55, 1, 2001, 2003);
    const TNFeInutilizacao &servico = fiscal.WebServices().ServicoInutilizacao();
    // 102 is the status expected for a registered voiding.
    ASSERT_EQ(102, servico.cStat);
    // With Sistema cleared and no Usuario set, the footer falls back to the default credit checked
    // below.
    danfe.Sistema.clear();

    danfe.ImprimirINUTILIZACAOPDF();
    // The PDF is named from the digits of the voiding ID plus "-procInutNFe.pdf".
    const QString arquivo = Pdf(SomenteNumeros(servico.ID()) + QStringLiteral("-procInutNFe.pdf"));
    ASSERT_EQ(arquivo, danfe.ArquivoPDF());
    EXPECT_EQ(QStringLiteral("Inutilização"), pdfInfo(arquivo, "Title"));
    const QString texto = pdfText(arquivo).simplified();
    // The layout is rendered again so each caption can be paired with its values.
    // ValoresDasLegendas returns one value per occurrence, so a one-element list also proves the
    // caption appears once.
    const QStringList textos =
        documentTexts(TfrmNFeDAInutRLRetrato::Criar(danfe, fiscal.InutNFe(), nullptr)->RLNFeInut.render());
    const struct {
        const char *legenda;
        QString valor;
    } campos[] = {
        {"ORGÃO", QStringLiteral("35")},
        {"AMBIENTE", QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")},
        {"ANO", QString::number(QDate::currentDate().year() % 100)},
        {"MODELO", QStringLiteral("55")},
        {"SÉRIE", QStringLiteral("1")},
        {"NÚMERAÇÃO INUTILIZADA", QStringLiteral("2001 a 2003")},
        {"STATUS", QStringLiteral("102 - ") + servico.xMotivo},
        {"Nº PROTOCOLO", servico.nProt + u' ' + FormatarDataHora(servico.dhRecbto)},
        {"JUSTIFICATIVA", justificativaInutilizacao},
    };
    for (const auto &campo : campos) {
        EXPECT_EQ(QStringList{campo.valor}, ValoresDasLegendas(textos, QString::fromUtf8(campo.legenda))) << campo.legenda;
        EXPECT_TRUE(texto.contains(campo.valor)) << campo.legenda;
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E")));
    // Neither Sistema nor Usuario: the maker's credit.
    EXPECT_TRUE(texto.contains(QStringLiteral("Ovani - Gestão Comercial, desenvolvido por Velquora"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("EMITENTE")));

    // Another component (another day, another workstation) reads the saved
    // proof and prints the same voiding.
    TFiscalNFe outro;
    TFiscalNFeDANFeRL outraImpressao;
    outraImpressao.SetFiscalNFe(&outro);
    outraImpressao.SetPathPDF(programa.file(QStringLiteral("reimpressao")));
    outraImpressao.Usuario = QStringLiteral("MARIA");
    outro.InutNFe().RetInutNFe.Leitor.Arquivo = LerArquivo(servico.ArquivoProcInut);
    ASSERT_TRUE(outro.InutNFe().RetInutNFe.LerXml());
    outraImpressao.ImprimirINUTILIZACAOPDF();
    // The folder receives its trailing separator, and the file name is the same as in the first
    // printing.
    ASSERT_EQ(programa.file(QStringLiteral("reimpressao/")) + SomenteNumeros(servico.ID()) + QStringLiteral("-procInutNFe.pdf"),
              outraImpressao.ArquivoPDF());
    const QString reimpresso = pdfText(outraImpressao.ArquivoPDF()).simplified();
    for (const auto &campo : campos)
        EXPECT_TRUE(reimpresso.contains(campo.valor)) << campo.legenda;
    // With only Usuario set, the printer's default system name still comes before the user.
    EXPECT_TRUE(reimpresso.contains(QStringLiteral("Ovani - Gestão Comercial - MARIA")));

    // To the printer: one job.
    const std::shared_ptr<int> dialogos = ImprimirEmPDF(danfe, programa.file(QStringLiteral("inut.pdf")));
    danfe.ImprimirINUTILIZACAO();
    EXPECT_EQ(1, *dialogos);
    EXPECT_TRUE(pdfText(programa.file(QStringLiteral("inut.pdf"))).contains(QStringLiteral("2001 a 2003")));
}

TEST(InutilizacaoDANFe, LinhaDeCreditoDoRodape)
{
    // Sistema is trimmed. When both values are non-empty they are joined by " - ", and either one
    // alone stands as is. A blank Sistema with an empty Usuario gives the default credit.
    const struct {
        const char *sistema;
        const char *usuario;
        const char *linha;
    } casos[] = {
        {"  Ovani - Gestão Comercial ", "MARIA", "Ovani - Gestão Comercial - MARIA"},
        {"Ovani", "", "Ovani"},
        {"", "MARIA", "MARIA"},
        {" ", "", "Ovani - Gestão Comercial, desenvolvido por Velquora"},
    };
    for (const auto &caso : casos) {
        // A fresh printer for each case keeps one case's settings from leaking into the next.
        TFiscalNFeDANFeRL danfe;
        danfe.Sistema = QString::fromUtf8(caso.sistema);
        danfe.Usuario = QString::fromUtf8(caso.usuario);
        EXPECT_EQ(QString::fromUtf8(caso.linha), TfrmNFeDAInutRLRetrato::LinhaCredito(danfe)) << caso.sistema;
    }
}

// The watermark image, when its file exists, is drawn centred across the
// page, on the band the kind ends its texts with.
TEST_F(EventosDANFeTeste, MarcaDaguaCentradaQuandoOArquivoExiste)
{
    TInfEventoCollectionItem &carta = fiscal.EventoNFe().Evento.Add();
    CopiarCartaReal(carta);
    // The lambda re-renders on each call, so later changes to MarcadAgua and Logo are picked up.
    // Only the first page's image primitives are collected.
    const auto imagens = [&] {
        std::vector<ReportImagePrimitive> encontradas;
        const ReportDocument documento = TfrlDANFeEventoRLRetrato::Criar(danfe, carta, nullptr)->RLEvento.render();
        for (const ReportPrimitive &primitiva : documento.pages.front().items) {
            if (const auto *imagem = std::get_if<ReportImagePrimitive>(&primitiva))
                encontradas.push_back(*imagem);
        }
        return encontradas;
    };
    // A missing file adds no image and raises no error.
    danfe.MarcadAgua = programa.file(QStringLiteral("nao-existe.png"));
    EXPECT_TRUE(imagens().empty());

    // A 200 by 100 image has an aspect ratio of 2, and the check below uses it to prove the
    // watermark keeps its proportions.
    QImage marca(200, 100, QImage::Format_RGB32);
    marca.fill(Qt::gray);
    danfe.MarcadAgua = programa.file(QStringLiteral("marca.png"));
    ASSERT_TRUE(marca.save(danfe.MarcadAgua));
    const std::vector<ReportImagePrimitive> encontradas = imagens();
    ASSERT_EQ(1u, encontradas.size());
    const ReportPageSetup pagina = TfrlDANFeEventoRLRetrato::Criar(danfe, carta, nullptr)->RLEvento.layout.page;
    const double centro = encontradas[0].rect.center().x();
    // The image's horizontal centre must lie within half a point of the left margin plus half the
    // printable width.
    EXPECT_NEAR(pagina.margins.left() + pagina.printableWidth() / 2, centro, 0.5);
    EXPECT_NEAR(2.0, encontradas[0].rect.width() / encontradas[0].rect.height(), 0.01);

    // A logo stands at the left of the header, its texts beside it.
    danfe.Logo = danfe.MarcadAgua;
    // The same file serves as logo and watermark, so two images appear. The first one drawn must
    // end within 25 points of the left margin.
    const std::vector<ReportImagePrimitive> comLogo = imagens();
    ASSERT_EQ(2u, comLogo.size());
    EXPECT_LT(comLogo[0].rect.right(), pagina.margins.left() + 25);
}

// Given an NF-e, every event prints with it (its key or not); each event
// has its own PDF and ArquivoPDF names them all, one per line.
TEST_F(EventosDANFeTeste, NotaDadaAcompanhaTodosOsEventos)
{
    const TNFe &nfe = NotaAutorizada(1003).NFe();
    const TInfEventoCollectionItem &cancelamento = CancelamentoRegistrado();
    TInfEventoCollectionItem &carta = fiscal.EventoNFe().Evento.Add();
    CopiarCartaReal(carta);

    // Because the note is passed in, every event prints with it, including the letter whose key
    // names another invoice.
    danfe.ImprimirEVENTOPDF(&nfe);
    // ArquivoPDF joins the event PDF names with CRLF, in the order the events are listed.
    const QStringList arquivos = danfe.ArquivoPDF().split(QStringLiteral("\r\n"));
    ASSERT_EQ((QStringList{Pdf(SomenteNumeros(cancelamento.InfEvento.Id) + QStringLiteral("-procEventoNFe.pdf")),
                           Pdf(SomenteNumeros(carta.InfEvento.Id) + QStringLiteral("-procEventoNFe.pdf"))}),
              arquivos);
    for (const QString &arquivo : arquivos) {
        EXPECT_TRUE(pdfText(arquivo).contains(nfe.emit.xNome)) << arquivo.toStdString();
        // The title takes its number from the passed note, 1003.
        EXPECT_EQ(QStringLiteral("Evento - Nota fiscal nº 000.001.003"), pdfInfo(arquivo, "Title"));
    }
}
