/*
 * Lays out the printout of an NF-e event as a portrait report built in code. formaDoEventoNFe
 * sorts each event kind into a form, and that form decides which optional bands are added:
 * justification, conditions of use and correction, or the EPEC description. The issuer and
 * recipient bands need the paired NF-e, which may be null. Criar builds the report through Montar,
 * and SalvarPDF renders it into a file. Montar adds the bands in print order and the watermark
 * last, because it searches the bands already added.
 */
#include "fiscal/printing/ufrlDANFeEventoRLRetrato.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/ufrlDANFeRL.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemImage.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportSection.h"
#include "platform/report/ReportUnits.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

using ReportUnits::px;
// Height of one cell row and of a block title, in report pixels; every band height here is built
// from them.
constexpr double alturaLinhaEventoNFe = 26;
constexpr double alturaTituloEventoNFe = 12;

// How an event kind lays out the printout's optional bands.
enum class TFormaEventoNFe { CartaCorrecao, ComJustificativa, SemTexto, EPEC, Outro };

// Any kind not listed falls into Outro, which montarJustificativa and montarCondicoesECorrecao
// both treat as also needing their bands.
TFormaEventoNFe formaDoEventoNFe(TfscTpEvento Tipo)
{
    switch (Tipo) {
    case TfscTpEvento::teCCe:
        return TFormaEventoNFe::CartaCorrecao;
    case TfscTpEvento::teCancelamento:
    case TfscTpEvento::teManifDestOperNaoRealizada:
    case TfscTpEvento::teCancelamentoPorSubstituicao:
        return TFormaEventoNFe::ComJustificativa;
    case TfscTpEvento::teManifDestConfirmacao:
    case TfscTpEvento::teManifDestCiencia:
    case TfscTpEvento::teManifDestDesconhecimento:
        return TFormaEventoNFe::SemTexto;
    case TfscTpEvento::teEPECNFe:
    case TfscTpEvento::teEPEC:
        return TFormaEventoNFe::EPEC;
    default:
        return TFormaEventoNFe::Outro;
    }
}

QString valorEPEC(const Currency &Valor)
{
    // Thousands separators and always two decimals.
    return FormatarNumeroMascara(Valor, QStringLiteral("#,###,###,###,##0.00"));
}

// The justification band's text; empty for kinds that have none.
QString justificativaEventoNFe(const TInfEvento &Evento)
{
    switch (Evento.tpEvento) {
    case TfscTpEvento::teCancelamento:
    case TfscTpEvento::teManifDestOperNaoRealizada:
        return Evento.detEvento.xJust;
    case TfscTpEvento::teCancelamentoPorSubstituicao:
        // Cancellation by substitution adds the referenced NF-e key on a second line under the
        // justification.
        return Evento.detEvento.xJust + QStringLiteral("\n") + Evento.detEvento.chNFeRef;
    default:
        return QString();
    }
}

// The conditions memo: each ";" starts a line, and each numbered item after
// ": I" too.
QString condicoesDeUsoImpressas(const QString &Texto)
{
    // Example: "Texto: I - a; II - b" first becomes "Texto: I - a\n II - b", then "Texto:\nI - a\n
    // II - b".
    QString texto = Texto;
    texto.replace(u';', u'\n');
    texto.replace(QStringLiteral(": I"), QStringLiteral(":\nI"));
    return texto;
}

QString descricaoEPEC(const TDetEvento &Det)
{
    // The four labels are padded to the same length of 18 characters, so the colons line up on the
    // page.
    return QStringLiteral("Destinatário    : ") + FormatarCNPJouCPF(Det.dest.CNPJCPF) + u'\n'
           + QStringLiteral("Valor da Nota   : ") + valorEPEC(Det.vNF) + u'\n'
           + QStringLiteral("Valor do ICMS   : ") + valorEPEC(Det.vICMS) + u'\n'
           + QStringLiteral("Valor do ICMS ST: ") + valorEPEC(Det.vST);
}

}  // namespace

TfrlDANFeEventoRLRetrato::TfrlDANFeEventoRLRetrato(TFiscalNFeDANFeRL &DANFe, const TInfEventoCollectionItem &Evento,
                                                   const TNFe *NFe)
    : RLEvento(QStringLiteral("DANFe")), fpDANFe(DANFe), fpEvento(Evento), fpNFe(NFe)
{
    TDFeReportFortes::CarregarLogo(fpLogo, DANFe.Logo);
    if (NFe) {
        // With an NF-e, the PDF information starts from that NF-e's and only the title is
        // replaced. Without one, the title comes from the event kind, and the author and creator
        // get the credit text.
        RLEvento.documentInfo = TfrlDANFeRL::InformacoesPDF(*NFe);
        RLEvento.documentInfo.title =
            QStringLiteral("Evento - Nota fiscal nº ") + FormatarNumeroNF(NFe->ide.nNF);
    } else {
        RLEvento.documentInfo.title = TituloEvento(Evento);
        RLEvento.documentInfo.author = QStringLiteral("Ovani - Gestão Comercial");
        RLEvento.documentInfo.creator = RLEvento.documentInfo.author;
    }
}

TfrlDANFeEventoRLRetrato::~TfrlDANFeEventoRLRetrato() = default;

std::unique_ptr<TfrlDANFeEventoRLRetrato> TfrlDANFeEventoRLRetrato::Criar(TFiscalNFeDANFeRL &DANFe,
                                                                         const TInfEventoCollectionItem &Evento,
                                                                         const TNFe *NFe)
{
    // Montar runs right after construction, so callers always get a report that is already laid
    // out.
    std::unique_ptr<TfrlDANFeEventoRLRetrato> formulario(new TfrlDANFeEventoRLRetrato(DANFe, Evento, NFe));
    formulario->Montar();
    return formulario;
}

void TfrlDANFeEventoRLRetrato::SalvarPDF(TFiscalNFeDANFeRL &DANFe, const TInfEventoCollectionItem &Evento,
                                         const TNFe *NFe, const QString &Arquivo)
{
    // The file name goes through PrepararFiltroPDF before the report is rendered and written.
    const QString arquivo = TDFeReportFortes::PrepararFiltroPDF(Arquivo);
    ReportPdfWriter::write(Criar(DANFe, Evento, NFe)->RLEvento.render(), arquivo);
}

QString TfrlDANFeEventoRLRetrato::TituloEvento(const TInfEventoCollectionItem &Evento)
{
    // Both EPEC kinds share one title; any kind not listed prints the generic "NOME DO EVENTO".
    switch (Evento.InfEvento.tpEvento) {
    case TfscTpEvento::teCCe:
        return QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
    case TfscTpEvento::teCancelamento:
        return QStringLiteral("CANCELAMENTO DE NF-E");
    case TfscTpEvento::teManifDestConfirmacao:
        return QStringLiteral("CONFIRMAÇÃO DA OPERAÇÃO");
    case TfscTpEvento::teManifDestCiencia:
        return QStringLiteral("CIÊNCIA DA EMISSÃO/OPERAÇÃO");
    case TfscTpEvento::teManifDestDesconhecimento:
        return QStringLiteral("DESCONHECIMENTO DA OPERAÇÃO");
    case TfscTpEvento::teManifDestOperNaoRealizada:
        return QStringLiteral("OPERAÇÃO NÃO REALIZADA");
    case TfscTpEvento::teEPECNFe:
    case TfscTpEvento::teEPEC:
        return QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC");
    case TfscTpEvento::teCancelamentoPorSubstituicao:
        return QStringLiteral("CANCELAMENTO DE NF-E POR SUBSTITUIÇÃO");
    default:
        return QStringLiteral("NOME DO EVENTO");
    }
}

TDesenhoDANFe TfrlDANFeEventoRLRetrato::desenho(ReportBand &Banda) const
{
    return TDesenhoDANFe(Banda, fpDANFe.Fonte());
}

void TfrlDANFeEventoRLRetrato::Montar()
{
    RLEvento.layout.page = ReportPageSetup::a4Portrait(7);
    TDFeReportFortes::AplicarMargens(RLEvento.layout.page, fpDANFe);
    // The same millimetre-to-pixel width conversion as LarguraUtil in the MDF-e layout.
    const double w = RLEvento.layout.page.printableWidth() * 96.0 / ReportUnits::MillimetresPerInch;
    // Body title bands print in the order they are added. montarMarcaDagua must run last, because
    // it looks up bands by name among those already added.
    montarCabecalho(w);
    montarNFe(w);
    montarEvento(w);
    montarJustificativa(w);
    // The issuer and the recipient are known only from a paired NF-e.
    if (fpNFe) {
        montarParte(QStringLiteral("rlbEmitente"), QStringLiteral("EMITENTE"), w, true);
        montarParte(QStringLiteral("rlbDestinatario"), QStringLiteral("DESTINATÁRIO / REMETENTE"), w, false);
    }
    montarCondicoesECorrecao(w);
    montarRodape(w);
    montarMarcaDagua(w);
}

void TfrlDANFeEventoRLRetrato::montarCabecalho(double w)
{
    ReportBand &banda = RLEvento.layout.addPageHeader(QStringLiteral("rlbCabecalho"), px(74));
    TDesenhoDANFe d = desenho(banda);
    d.Caixa(0, 0, w, 70);
    // With a logo the texts stand beside it.
    const double x = fpLogo.isNull() ? 8 : 88;
    if (!fpLogo.isNull())
        d.Imagem(4, 4, 76, 62).picture = fpLogo;
    const double largura = w - x - 8;
    d.Texto(x, 6, largura, 24, TituloEvento(fpEvento), d.Fonte(TPapelTexto::SemMarca, 14, true),
            ReportHAlign::Center);
    d.Texto(x, 34, largura, 14,
            QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado abaixo."),
            d.Fonte(TPapelTexto::SemMarca, 8), ReportHAlign::Center);
    d.Texto(x, 50, largura, 14, QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."),
            d.Fonte(TPapelTexto::SemMarca, 8, true), ReportHAlign::Center);
}

void TfrlDANFeEventoRLRetrato::montarNFe(double w)
{
    // The invoice block is read from the event's key: model, series,
    // number, issue month and year.
    const QString chave = SomenteNumeros(fpEvento.InfEvento.chNFe);
    const double alturaBarras = 34;
    ReportBand &banda =
        RLEvento.layout.body->addTitle(QStringLiteral("rlbNFe"), px(alturaTituloEventoNFe + 2 * alturaLinhaEventoNFe + 8));
    TDesenhoDANFe d = desenho(banda);
    d.TituloBloco(0, 0, w, QStringLiteral("NOTA FISCAL ELETRÔNICA"));
    double y = alturaTituloEventoNFe;
    // The barcode takes the right part of both rows: wide enough for bars
    // of a full module.
    const double dados = 0.58 * w;
    // The four data cells take 1, 1, 2 and 2 sixths of the 58% share, so they end exactly where
    // the barcode box starts.
    const double c = dados / 6;
    d.Celula(0, y, c, alturaLinhaEventoNFe, QStringLiteral("MODELO"), chave.mid(20, 2), ReportHAlign::Center);
    d.Celula(c, y, c, alturaLinhaEventoNFe, QStringLiteral("SÉRIE"), chave.mid(22, 3), ReportHAlign::Center);
    d.Celula(2 * c, y, 2 * c, alturaLinhaEventoNFe, QStringLiteral("NÚMERO"),
             chave.mid(25, 3) + u'.' + chave.mid(28, 3) + u'.' + chave.mid(31, 3), ReportHAlign::Center);
    d.Celula(4 * c, y, 2 * c, alturaLinhaEventoNFe, QStringLiteral("MÊS / ANO DA EMISSÃO"),
             chave.mid(4, 2) + u'/' + chave.mid(2, 2), ReportHAlign::Center);
    d.Caixa(dados, y, w - dados, 2 * alturaLinhaEventoNFe);
    // The barcode is drawn only for a full 44-digit key, centred vertically in the two-row box
    // ((52 − 34) / 2 = 9 px from the top); otherwise the box stays empty.
    if (chave.size() == 44)
        d.CodigoBarras(dados + 4, y + (2 * alturaLinhaEventoNFe - alturaBarras) / 2, w - dados - 8, alturaBarras,
                       chave);
    y += alturaLinhaEventoNFe;
    d.Celula(0, y, dados, alturaLinhaEventoNFe, QStringLiteral("CHAVE DE ACESSO"), FormatarChaveAcesso(chave),
             ReportHAlign::Center);
}

void TfrlDANFeEventoRLRetrato::montarEvento(double w)
{
    const TInfEvento &ev = fpEvento.InfEvento;
    const TRetInfEvento &r = fpEvento.RetInfEvento;
    ReportBand &banda = RLEvento.layout.body->addTitle(QStringLiteral("rlbEvento"),
                                                       px(alturaTituloEventoNFe + 3 * alturaLinhaEventoNFe + 8));
    TDesenhoDANFe d = desenho(banda);
    d.TituloBloco(0, 4, w, TituloEvento(fpEvento));
    double y = alturaTituloEventoNFe + 4;
    // A nonzero cStat means a response was filled in, so its environment wins; otherwise the
    // environment of the event itself is used.
    const TfscTipoAmbiente ambiente = r.cStat != 0 ? r.tpAmb : ev.tpAmb;
    d.Celula(0, y, w / 6, alturaLinhaEventoNFe, QStringLiteral("ORGAO"), QString::number(ev.GetcOrgao()),
             ReportHAlign::Center);
    d.Celula(w / 6, y, w / 2, alturaLinhaEventoNFe, QStringLiteral("AMBIENTE"),
             ambiente == TfscTipoAmbiente::taProducao ? QStringLiteral("PRODUÇÃO")
                                                      : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    d.Celula(2 * w / 3, y, w / 3, alturaLinhaEventoNFe, QStringLiteral("DATA / HORA DO EVENTO"),
             FormatarDataHora(ev.dhEvento), ReportHAlign::Center);
    y += alturaLinhaEventoNFe;
    // An empty version prints as "1.00", and an empty description falls back to GetDescEvento.
    const QString versao = ev.versaoEvento.isEmpty() ? QStringLiteral("1.00") : ev.versaoEvento;
    const QString descricao = ev.detEvento.descEvento.isEmpty() ? ev.GetDescEvento() : ev.detEvento.descEvento;
    d.Celula(0, y, w / 6, alturaLinhaEventoNFe, QStringLiteral("EVENTO"), ev.GetTipoEvento(), ReportHAlign::Center);
    d.Celula(w / 6, y, w / 2, alturaLinhaEventoNFe, QStringLiteral("DESCRIÇÃO DO EVENTO"), descricao);
    d.Celula(2 * w / 3, y, w / 6, alturaLinhaEventoNFe, QStringLiteral("SEQUÊNCIA DO EVENTO"),
             QString::number(ev.nSeqEvento), ReportHAlign::Center);
    d.Celula(5 * w / 6, y, w / 6, alturaLinhaEventoNFe, QStringLiteral("VERSÃO DO EVENTO"), versao,
             ReportHAlign::Center);
    y += alturaLinhaEventoNFe;
    // The status prints as "cStat - xMotivo" even without a response, for example "0 - ".
    d.Celula(0, y, w / 2, alturaLinhaEventoNFe, QStringLiteral("STATUS"),
             QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo);
    d.Celula(w / 2, y, w / 4, alturaLinhaEventoNFe, QStringLiteral("PROTOCOLO"), r.nProt, ReportHAlign::Center);
    d.Celula(3 * w / 4, y, w / 4, alturaLinhaEventoNFe, QStringLiteral("DATA / HORA DO REGISTRO"),
             FormatarDataHora(r.dhRegEvento), ReportHAlign::Center);
}

void TfrlDANFeEventoRLRetrato::montarJustificativa(double w)
{
    // The band is added for the justification kinds and for Outro. For Outro kinds
    // justificativaEventoNFe returns an empty text, so the memo is blank.
    if (formaDoEventoNFe(fpEvento.InfEvento.tpEvento) != TFormaEventoNFe::ComJustificativa
        && formaDoEventoNFe(fpEvento.InfEvento.tpEvento) != TFormaEventoNFe::Outro)
        return;
    ReportBand &banda = RLEvento.layout.body->addTitle(QStringLiteral("rlbJustificativa"), px(alturaTituloEventoNFe + 74));
    TDesenhoDANFe d = desenho(banda);
    d.TituloBloco(0, 4, w, QStringLiteral("JUSTIFICATIVA"));
    d.Caixa(0, alturaTituloEventoNFe + 4, w, 66);
    d.Memo(6, alturaTituloEventoNFe + 8, w - 12, 58, justificativaEventoNFe(fpEvento.InfEvento),
           d.Fonte(TPapelTexto::Valor, 8));
}

void TfrlDANFeEventoRLRetrato::montarParte(const QString &Banda, const QString &Titulo, double w, bool Emitente)
{
    // Montar calls this only when fpNFe is set, and the pointer is read here without a check.
    const TNFe &nfe = *fpNFe;
    // Both addresses are cast to their common base TEnderecoNFe so the conditional has one type
    // and e can refer to either.
    const TEnderecoNFe &e = Emitente ? static_cast<const TEnderecoNFe &>(nfe.emit.enderEmit)
                                     : static_cast<const TEnderecoNFe &>(nfe.dest.enderDest);
    const QString nome = Emitente ? nfe.emit.xNome : nfe.dest.xNome;
    const QString documento = Emitente ? nfe.emit.CNPJCPF : nfe.dest.CNPJCPF;
    const QString ie = Emitente ? nfe.emit.IE : nfe.dest.IE;
    // Prints "street, number", followed by the complement after a space when it is set.
    QString endereco = e.xLgr + QStringLiteral(", ") + e.nro;
    if (!e.xCpl.isEmpty())
        endereco += u' ' + e.xCpl;

    ReportBand &banda =
        RLEvento.layout.body->addTitle(Banda, px(alturaTituloEventoNFe + 3 * alturaLinhaEventoNFe + 8));
    TDesenhoDANFe d = desenho(banda);
    d.TituloBloco(0, 4, w, Titulo);
    double y = alturaTituloEventoNFe + 4;
    d.Celula(0, y, 3 * w / 4, alturaLinhaEventoNFe, QStringLiteral("NOME / RAZÃO SOCIAL"), nome);
    d.Celula(3 * w / 4, y, w / 4, alturaLinhaEventoNFe, QStringLiteral("CNPJ / CPF"), FormatarCNPJouCPF(documento),
             ReportHAlign::Center);
    y += alturaLinhaEventoNFe;
    d.Celula(0, y, w / 2, alturaLinhaEventoNFe, QStringLiteral("ENDEREÇO"), endereco);
    // Row widths add up to the full width: 1/2 + 3/10 + 1/5 here, and 1/2 + 1/5 + 1/10 + 1/5 in
    // the next row.
    d.Celula(w / 2, y, 3 * w / 10, alturaLinhaEventoNFe, QStringLiteral("BAIRRO / DISTRITO"), e.xBairro);
    d.Celula(4 * w / 5, y, w / 5, alturaLinhaEventoNFe, QStringLiteral("CEP"), FormatarCEP(e.CEP),
             ReportHAlign::Center);
    y += alturaLinhaEventoNFe;
    d.Celula(0, y, w / 2, alturaLinhaEventoNFe, QStringLiteral("MUNICÍPIO"), e.xMun);
    d.Celula(w / 2, y, w / 5, alturaLinhaEventoNFe, QStringLiteral("FONE / FAX"), FormatarFone(e.fone),
             ReportHAlign::Center);
    d.Celula(7 * w / 10, y, w / 10, alturaLinhaEventoNFe, QStringLiteral("UF"), e.UF, ReportHAlign::Center);
    d.Celula(4 * w / 5, y, w / 5, alturaLinhaEventoNFe, QStringLiteral("INSCRIÇÃO ESTADUAL"), ie,
             ReportHAlign::Center);
}

void TfrlDANFeEventoRLRetrato::montarCondicoesECorrecao(double w)
{
    const TFormaEventoNFe forma = formaDoEventoNFe(fpEvento.InfEvento.tpEvento);
    // Only the correction letter, EPEC and Outro kinds get these bands; the justification and
    // no-text kinds return here.
    if (forma != TFormaEventoNFe::CartaCorrecao && forma != TFormaEventoNFe::EPEC && forma != TFormaEventoNFe::Outro)
        return;
    const TDetEvento &det = fpEvento.InfEvento.detEvento;
    // Outro kinds are laid out like the correction letter: conditions of use, then a correction
    // band.
    const bool carta = forma != TFormaEventoNFe::EPEC;
    const double alturaMemo = 110;
    ReportBand &condicoes = RLEvento.layout.body->addTitle(
        QStringLiteral("rlbCondUso"), px(alturaTituloEventoNFe + alturaMemo + (carta ? 22 : 8)));
    TDesenhoDANFe d = desenho(condicoes);
    d.TituloBloco(0, 4, w, carta ? QStringLiteral("CONDIÇÕES DE USO") : QStringLiteral("DESCRIÇÃO"));
    d.Caixa(0, alturaTituloEventoNFe + 4, w, alturaMemo);
    d.Memo(6, alturaTituloEventoNFe + 8, w - 12, alturaMemo - 8,
           carta ? condicoesDeUsoImpressas(det.xCondUso()) : descricaoEPEC(det),
           d.Fonte(TPapelTexto::DadosAdicionais, 8));
    // EPEC ends after its description, so no rlbCorrecao band exists for it.
    if (!carta)
        return;
    d.TituloBloco(0, alturaTituloEventoNFe + alturaMemo + 10, w, QStringLiteral("CORREÇÃO"));

    const double alturaCorrecao = 220;
    // The correction is a summary band after the body titles, and each ";" in its text becomes a
    // line break.
    ReportBand &correcao = RLEvento.layout.body->addSummary(QStringLiteral("rlbCorrecao"), px(alturaCorrecao + 4));
    TDesenhoDANFe c = desenho(correcao);
    c.Caixa(0, 0, w, alturaCorrecao);
    QString texto = det.xCorrecao;
    texto.replace(u';', u'\n');
    c.Memo(6, 4, w - 12, alturaCorrecao - 8, texto, c.Fonte(TPapelTexto::Valor, 10));
}

void TfrlDANFeEventoRLRetrato::montarRodape(double w)
{
    ReportBand &banda = RLEvento.layout.addPageFooter(QStringLiteral("rlbUsuario"), px(30));
    TDesenhoDANFe d = desenho(banda);
    d.LinhaH(0, 2, w);
    // The print time and user are shown together, and only when Usuario is set; the system name
    // prints right-aligned beneath.
    if (!fpDANFe.Usuario.isEmpty())
        d.Texto(0, 4, w, 11,
                QStringLiteral("DATA / HORA DA IMPRESSÃO: ") + FormatarDataHora(QDateTime::currentDateTime())
                    + QStringLiteral(" - ") + fpDANFe.Usuario,
                d.Fonte(TPapelTexto::SemMarca, 6));
    if (!fpDANFe.Sistema.isEmpty())
        d.Texto(0, 16, w, 11, fpDANFe.Sistema, d.Fonte(TPapelTexto::SemMarca, 6), ReportHAlign::Right);
}

void TfrlDANFeEventoRLRetrato::montarMarcaDagua(double w)
{
    QImage marca;
    // A missing or unloadable watermark file adds nothing and reports nothing.
    if (!QFileInfo(fpDANFe.MarcadAgua).isFile() || !marca.load(fpDANFe.MarcadAgua))
        return;
    // Centred across the page, on the band the kind ends its texts with:
    // the correction (letter, EPEC) or the recipient (the others).
    const TFormaEventoNFe forma = formaDoEventoNFe(fpEvento.InfEvento.tpEvento);
    const bool naCorrecao = forma == TFormaEventoNFe::CartaCorrecao || forma == TFormaEventoNFe::EPEC;
    ReportBand *banda = nullptr;
    // When the named band was not added (no rlbCorrecao for that kind, or no rlbDestinatario
    // without an NF-e), the search finds nothing and no watermark is drawn.
    const QString nome = naCorrecao ? QStringLiteral("rlbCorrecao") : QStringLiteral("rlbDestinatario");
    RLEvento.layout.body->forEachBand([&](ReportBand &b) {
        if (b.name == nome)
            banda = &b;
    });
    if (!banda)
        return;
    // Dividing by px(1) turns the band height back into layout pixels. The image is at most 200 px
    // high and keeps its aspect ratio, and max(1, …) avoids a division by zero. Example:
    // rlbCorrecao is 224 px, so 224 − 8 = 216 is capped at 200, and a 400×200 image becomes 400 px
    // wide at x = (w − 400) / 2.
    const double altura = std::min(banda->height / px(1) - 8, 200.0);
    const double largura = altura * marca.width() / std::max(1, marca.height());
    TDesenhoDANFe d = desenho(*banda);
    d.Imagem((w - largura) / 2, 4, largura, altura).picture = marca;
}
