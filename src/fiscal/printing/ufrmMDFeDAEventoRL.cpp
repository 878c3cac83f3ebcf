/*
 * Builds, in code, the printed page of one MDF-e event. The page header band holds a title box,
 * then the manifest and issuer when a manifest is given, then the event with the authority's
 * answer, then an optional description. A page footer holds the print time and the system and
 * user. Criar constructs the object and calls Montar at once, so the report is complete when it is
 * handed back. Each montar step draws on one shared TDesenhoDANFe at the current y and returns the
 * y where the next block starts, and Montar then sizes the band to the last y.
 */
#include "fiscal/printing/ufrmMDFeDAEventoRL.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalMDFeDAMDFeClass.h"
#include "fiscal/printing/uTextosDAMDFe.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportUnits.h"

#include <QDateTime>

namespace {

using ReportUnits::px;
// Horizontal alignment shared by the three title lines and the homologation banner.
constexpr auto centroEvento = ReportHAlign::Center;
// Height in pixels of each row of captioned cells; every block advances y by this amount for each
// row.
constexpr double alturaLinhaEvento = 26;

} // namespace

// The report is named "Evento: " plus the formatted sequence number. The event and DAMDFe are kept
// as references and the manifest as a pointer, so all three must outlive this object.
TfrmMDFeDAEventoRL::TfrmMDFeDAEventoRL(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TInfEventoCollectionItem &Evento,
                                       const mdfe::TMDFe *MDFe)
    : RLMDFeEvento(QStringLiteral("Evento: ") + FormatarNumeroNF(Evento.InfEvento.nSeqEvento)), fpDAMDFe(DAMDFe),
      fpEvento(Evento), fpMDFe(MDFe)
{
    RLMDFeEvento.documentInfo = InformacoesPDF(Evento);
}

TfrmMDFeDAEventoRL::~TfrmMDFeDAEventoRL() = default;

// Construction only stores the inputs, so Montar must run before the report is rendered; this is
// the only public way to get an object.
std::unique_ptr<TfrmMDFeDAEventoRL> TfrmMDFeDAEventoRL::Criar(TFiscalMDFeDAMDFeClass &DAMDFe,
                                                             const mdfe::TInfEventoCollectionItem &Evento,
                                                             const mdfe::TMDFe *MDFe)
{
    // Plain new is used instead of std::make_unique because the constructor is private and
    // make_unique could not reach it.
    std::unique_ptr<TfrmMDFeDAEventoRL> formulario(new TfrmMDFeDAEventoRL(DAMDFe, Evento, MDFe));
    formulario->Montar();
    return formulario;
}

// The key comes from the authority's return when present, otherwise from the event request, and
// the title keeps only its digits. The keywords join the formatted sequence, the return's
// registration date and the request's CNPJ.
ReportDocumentInfo TfrmMDFeDAEventoRL::InformacoesPDF(const mdfe::TInfEventoCollectionItem &Evento)
{
    const mdfe::TRetInfEvento &r = Evento.RetInfEvento;
    const QString chave = r.chMDFe.isEmpty() ? Evento.InfEvento.chMDFe : r.chMDFe;
    ReportDocumentInfo info;
    info.title = QStringLiteral("DAMDFe EVENTO - MDFe %1").arg(SomenteNumeros(chave));
    info.keywords = QStringLiteral("Número: %1; Data de emissão: %2; CNPJ: %3")
                        .arg(FormatarNumeroNF(Evento.InfEvento.nSeqEvento), FormatarData(r.dhRegEvento),
                             Evento.InfEvento.CNPJ);
    info.author = QStringLiteral("Ovani - Gestão Comercial");
    info.creator = info.author;
    return info;
}

void TfrmMDFeDAEventoRL::Montar()
{
    // The page is set up before the width is read, since AplicarMargens can change the margins
    // that the printable width depends on.
    RLMDFeEvento.layout.page = ReportPageSetup::a4Portrait(7);
    TDFeReportFortes::AplicarMargens(RLMDFeEvento.layout.page, fpDAMDFe);
    // Printable width converted from millimetres to pixels at 96 per inch; for example 190 mm
    // gives 190 × 96 / 25.4 ≈ 718 px.
    const double w = RLMDFeEvento.layout.page.printableWidth() * 96.0 / ReportUnits::MillimetresPerInch;

    // The blocks are laid out one under the other on a band of the first
    // page; the footer closes the page.
    ReportBand &banda = RLMDFeEvento.layout.addPageHeader(QStringLiteral("rlb_01_Titulo"), px(900));
    TDesenhoDANFe d(banda, fpDAMDFe.Fonte());
    double y = montarTitulo(d, w);
    // Without a manifest this block is skipped, so the event block follows the title directly at y
    // 66.
    if (fpMDFe)
        y = montarManifesto(d, y, w);
    y = montarEvento(d, y, w);
    y = montarDescricao(d, y, w);
    // The band ends 4 px under the last block, so its height follows what was actually drawn
    // rather than the initial 900.
    banda.height = px(y + 4);

    ReportBand &rodape = RLMDFeEvento.layout.addPageFooter(QStringLiteral("rlb_10_Sistema"), px(30));
    TDesenhoDANFe r(rodape, fpDAMDFe.Fonte());
    r.LinhaH(0, 2, w);
    // The print time is taken when the layout is built, not when the page is rendered.
    r.Texto(0, 4, w, 11,
            QStringLiteral("DATA E HORA DA IMPRESSÃO: ")
                + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
            r.Fonte(TPapelTexto::SemMarca, 6));
    r.Texto(0, 16, w, 11, fpDAMDFe.Sistema + QStringLiteral(" - ") + fpDAMDFe.Usuario, r.Fonte(TPapelTexto::SemMarca, 6),
            ReportHAlign::Right);
}

// The three title lines come from TitulosEventoMDFe, and value() yields an empty string for any
// line the list lacks, so a shorter list prints blank lines instead of failing. Returns 66: the 62
// px box plus a 4 px gap.
double TfrmMDFeDAEventoRL::montarTitulo(TDesenhoDANFe &d, double w)
{
    const QStringList titulos = mdfe::TitulosEventoMDFe(fpEvento.InfEvento.tpEvento);
    d.Caixa(0, 0, w, 62);
    d.Texto(4, 4, w - 8, 22, titulos.value(0), d.Fonte(TPapelTexto::SemMarca, 14, true), centroEvento);
    d.Texto(4, 28, w - 8, 14, titulos.value(1), d.Fonte(TPapelTexto::SemMarca, 8), centroEvento);
    d.Texto(4, 44, w - 8, 14, titulos.value(2), d.Fonte(TPapelTexto::SemMarca, 8, true), centroEvento);
    return 66;
}

double TfrmMDFeDAEventoRL::montarManifesto(TDesenhoDANFe &d, double y, double w)
{
    const mdfe::TMDFe &m = *fpMDFe;
    d.TituloBloco(0, y, w, QStringLiteral("MDF-e"));
    y += 12;
    // The first row uses columns of a sixth, and the date cell takes the rest, w − 3c, so the row
    // always spans exactly w; with w 718, c ≈ 119.7 and the date cell ≈ 359.
    const double c = w / 6;
    d.Celula(0, y, c, alturaLinhaEvento, QStringLiteral("MODELO"), m.ide.mod);
    d.Celula(c, y, c, alturaLinhaEvento, QStringLiteral("SÉRIE"), QString::number(m.ide.serie));
    d.Celula(2 * c, y, c, alturaLinhaEvento, QStringLiteral("NÚMERO"), FormatarNumeroNF(m.ide.nMDF));
    d.Celula(3 * c, y, w - 3 * c, alturaLinhaEvento, QStringLiteral("DATA E HORA DE EMISSÃO"),
             FormatarDataHora(m.ide.dhEmi));
    y += alturaLinhaEvento;
    d.Celula(0, y, w, alturaLinhaEvento, QStringLiteral("CHAVE DE ACESSO"),
             FormatarChaveAcesso(SomenteNumeros(m.infMDFe.Id)));
    // Each block ends with a 4 px gap before the next block title, which takes 12 px.
    y += alturaLinhaEvento + 4;

    const mdfe::TenderEmit &e = m.emit.enderEmit;
    d.TituloBloco(0, y, w, QStringLiteral("EMITENTE"));
    y += 12;
    d.Celula(0, y, 2 * w / 3, alturaLinhaEvento, QStringLiteral("NOME / RAZÃO SOCIAL"), m.emit.xNome);
    d.Celula(2 * w / 3, y, w - 2 * w / 3, alturaLinhaEvento, QStringLiteral("CNPJ / CPF"),
             FormatarCNPJouCPF(m.emit.CNPJCPF));
    y += alturaLinhaEvento;
    d.Celula(0, y, w / 2, alturaLinhaEvento, QStringLiteral("ENDEREÇO"), e.xLgr + QStringLiteral(", ") + e.nro);
    d.Celula(w / 2, y, w / 4, alturaLinhaEvento, QStringLiteral("BAIRRO"), e.xBairro);
    d.Celula(3 * w / 4, y, w - 3 * w / 4, alturaLinhaEvento, QStringLiteral("CEP"), FormatarCEP(e.CEP));
    y += alturaLinhaEvento;
    d.Celula(0, y, w / 2, alturaLinhaEvento, QStringLiteral("MUNICÍPIO"), e.xMun + QStringLiteral(" - ") + e.UF);
    d.Celula(w / 2, y, w / 4, alturaLinhaEvento, QStringLiteral("FONE/FAX"), FormatarFone(e.fone));
    d.Celula(3 * w / 4, y, w - 3 * w / 4, alturaLinhaEvento, QStringLiteral("INSCRIÇÃO ESTADUAL"), m.emit.IE);
    return y + alturaLinhaEvento + 4;
}

double TfrmMDFeDAEventoRL::montarEvento(TDesenhoDANFe &d, double y, double w)
{
    const mdfe::TInfEvento &ev = fpEvento.InfEvento;
    const mdfe::TRetInfEvento &r = fpEvento.RetInfEvento;
    d.TituloBloco(0, y, w, mdfe::TitulosEventoMDFe(ev.tpEvento).value(0));
    y += 12;
    // When the request's body code is zero, the first two digits of the access key are printed
    // instead; a key starting "35" prints 35.
    const int orgao = ev.cOrgao != 0 ? ev.cOrgao : SomenteNumeros(ev.chMDFe).left(2).toInt();
    const QString ambiente = ev.tpAmb == TfscTipoAmbiente::taProducao ? QStringLiteral("PRODUÇÃO")
                                                                       : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
    d.Celula(0, y, w / 6, alturaLinhaEvento, QStringLiteral("ORGÃO"), QString::number(orgao));
    d.Celula(w / 6, y, w / 3, alturaLinhaEvento, QStringLiteral("AMBIENTE"), ambiente);
    d.Celula(w / 2, y, w / 2, alturaLinhaEvento, QStringLiteral("DATA E HORA DE EMISSÃO DO EVENTO"),
             FormatarDataHora(ev.dhEvento));
    y += alturaLinhaEvento;
    d.Celula(0, y, w / 6, alturaLinhaEvento, QStringLiteral("EVENTO"), ev.CodigoEvento());
    d.Celula(w / 6, y, w / 2, alturaLinhaEvento, QStringLiteral("DESCRIÇÃO DO EVENTO"), ev.DescricaoEvento());
    d.Celula(2 * w / 3, y, w - 2 * w / 3, alturaLinhaEvento, QStringLiteral("SEQUÊNCIA DO EVENTO"),
             QString::number(ev.nSeqEvento));
    y += alturaLinhaEvento;
    // Status printed as "code - reason" from the authority's return.
    d.Celula(0, y, w / 2, alturaLinhaEvento, QStringLiteral("STATUS"),
             QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo);
    // Protocol number and the return's registration time, separated by one space.
    d.Celula(w / 2, y, w / 2, alturaLinhaEvento, QStringLiteral("Nº PROTOCOLO"),
             r.nProt + u' ' + FormatarDataHora(r.dhRegEvento));
    return y + alturaLinhaEvento + 4;
}

// Drawn only when the event has printable text or was sent in homologation; otherwise y comes back
// unchanged and nothing is added.
double TfrmMDFeDAEventoRL::montarDescricao(TDesenhoDANFe &d, double y, double w)
{
    const mdfe::TInfEvento &ev = fpEvento.InfEvento;
    const QString descricao = mdfe::DescricaoEventoImpressaMDFe(ev);
    const bool homologacao = ev.tpAmb == TfscTipoAmbiente::taHomologacao;
    if (descricao.isEmpty() && !homologacao)
        return y;
    d.TituloBloco(0, y, w, QStringLiteral("DESCRIÇÃO"));
    y += 12;
    // Fixed 110 px box: the banner uses the top, the memo starts 24 px down with 82 px of height,
    // and the method returns y + 114 to leave a 4 px gap.
    d.Caixa(0, y, w, 110);
    if (homologacao)
        d.Texto(4, y + 2, w - 8, 18, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
                d.Fonte(TPapelTexto::SemMarca, 12, true), centroEvento);
    // The memo is drawn even when the description is empty, as in homologation with no text,
    // leaving the box with only the banner.
    d.Memo(6, y + 24, w - 12, 82, descricao, d.Fonte(TPapelTexto::DadosAdicionais, 8));
    return y + 114;
}
