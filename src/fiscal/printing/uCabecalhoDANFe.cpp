/*
 * Draws the full DANFE's title block onto the band held by TDesenhoDANFe. Montar gives the issuer
 * box 40% of the width and the DANFE box a fixed width, and the key box takes what is left. Below
 * that row it adds the row with the operation's nature and the protocol, then the row of
 * registrations. The constructor keeps references to the settings, the NF-e, the stamps and the
 * logo, so all four must outlive the object. Montar reads the public Numero, Serie, LinhasConsulta
 * and AlturaSuperior, so set them before calling it.
 */
#include "fiscal/printing/uCabecalhoDANFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uBlocosDANFe.h"
#include "fiscal/printing/uCarimbosDANFe.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemImage.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportUnits.h"

#include <algorithm>

namespace {

constexpr auto centroCabecalho = ReportHAlign::Center;
// Heights of the parts of the key box and of the whole upper row, pixels.
constexpr double alturaBarras = 50;
// Height of the key's text row, just below the barcode part; the third part of the key box takes
// the rest of the upper row's height.
constexpr double alturaChave = 28;
// Fixed width of the middle box; the key box gets w minus the issuer's 40% minus this.
constexpr double larguraQuadroDANFe = 124;
// The widest barcode drawn: the key's 44 digits stay readable well below it.
constexpr double larguraMaximaBarras = 360;

}  // namespace

TCabecalhoDANFe::TCabecalhoDANFe(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, const TCarimbosDANFe &Carimbos,
                                 const QImage &Logo)
    : m_danfe(DANFe), m_nfe(NFe), m_carimbos(Carimbos), m_logo(Logo)
{
}

// A number of "0" or blank is left out: xLgr "Rua A", nro "0", xBairro "Centro" gives "Rua A -
// Centro - CEP: ..." with no ", 0". The TEL line is always added, even when fone is empty. The
// site and e-mail lines are added only when they are not blank.
QString TCabecalhoDANFe::EnderecoEmitente(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe)
{
    const TenderEmit &e = NFe.emit.enderEmit;
    QString rua = e.xLgr.trimmed();
    if (e.nro.trimmed() != QLatin1String("0") && !e.nro.trimmed().isEmpty())
        rua += QStringLiteral(", ") + e.nro.trimmed();
    if (!e.xCpl.trimmed().isEmpty())
        rua += u' ' + e.xCpl.trimmed();
    if (!e.xBairro.trimmed().isEmpty())
        rua += QStringLiteral(" - ") + e.xBairro.trimmed();
    rua += QStringLiteral(" - CEP: ") + FormatarCEP(e.CEP) + QStringLiteral(" - ") + e.xMun + QStringLiteral(" - ") +
           e.UF;
    QStringList linhas{rua};
    QString telefone = QStringLiteral("TEL: ") + FormatarFone(e.fone);
    if (!DANFe.Fax.trimmed().isEmpty())
        telefone += QStringLiteral(" - FAX: ") + FormatarFone(DANFe.Fax);
    linhas << telefone;
    if (!DANFe.Site.trimmed().isEmpty())
        linhas << DANFe.Site.trimmed();
    if (!DANFe.Email.trimmed().isEmpty())
        linhas << DANFe.Email.trimmed();
    return linhas.join(u'\n');
}

double TCabecalhoDANFe::Montar(TDesenhoDANFe &d, double x, double w) const
{
    // Example: w = 800 gives an issuer box of 320, a DANFE box from x + 320 to x + 444, and a key
    // box of 356 from xChave = x + 444.
    const double larguraEmitente = std::round(w * 0.40);
    const double xChave = x + larguraEmitente + larguraQuadroDANFe;
    const double larguraChave = x + w - xChave;
    // A row height of 0 or less in the settings falls back to 30 px.
    const double a = m_danfe.AltLinhaComun > 0 ? m_danfe.AltLinhaComun : 30;

    quadroEmitente(d, x, larguraEmitente, AlturaSuperior);
    quadroDANFe(d, x + larguraEmitente, larguraQuadroDANFe, AlturaSuperior);
    quadroChave(d, xChave, larguraChave, AlturaSuperior);

    double y = AlturaSuperior;
    d.Celula(x, y, xChave - x, a, QStringLiteral("NATUREZA DA OPERAÇÃO"), m_nfe.ide.natOp);
    // When the protocol is hidden, an empty box still closes the row's grid.
    if (m_carimbos.ProtocoloVisivel)
        d.Celula(xChave, y, larguraChave, a, m_carimbos.LegendaProtocolo, m_carimbos.Protocolo, centroCabecalho);
    else
        d.Caixa(xChave, y, larguraChave, a);
    y += a;
    const TEmit &emit = m_nfe.emit;
    LinhaDeCelulas(d, x, y, w, a,
                   {{QStringLiteral("INSCRIÇÃO ESTADUAL"), emit.IE, 0, centroCabecalho},
                    {QStringLiteral("INSC. ESTADUAL DO SUBST. TRIBUT."), emit.IEST, 0, centroCabecalho},
                    {QStringLiteral("CNPJ / CPF"), FormatarCNPJouCPF(emit.CNPJCPF), 0, centroCabecalho}});
    // Total height is AlturaSuperior plus two rows: with 144 and a = 30, that is 204.
    return y + a;
}

void TCabecalhoDANFe::quadroEmitente(TDesenhoDANFe &d, double x, double w, double h) const
{
    // The frame is always drawn; with FormularioContinuo nothing else goes in this box.
    d.Caixa(x, 0, w, h);
    if (m_danfe.FormularioContinuo)
        return;
    d.Legenda(x, 0, w, QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), centroCabecalho);
    const bool temLogo = !m_logo.isNull();
    // The stretched logo fills the box below the caption, and the name and address are not printed
    // at all.
    if (temLogo && m_danfe.ExpandeLogoMarca) {
        ReportItemImage &logo = d.Imagem(x + 3, 11, w - 6, h - 14);
        logo.picture = m_logo;
        logo.fit = ReportItemImage::Fit::Stretch;
        return;
    }
    double xTexto = x + 4;
    double yNome = 13;
    double larguraTexto = w - 8;
    // Logo on top: a 42 px strip across the box and the name moved down to 55. Otherwise the logo
    // takes 90 px on the left and the text starts 98 px in.
    if (temLogo && m_danfe.LogoemCima) {
        d.Imagem(x + 4, 11, w - 8, 42).picture = m_logo;
        yNome = 55;
    } else if (temLogo) {
        d.Imagem(x + 4, 13, 90, h - 17).picture = m_logo;
        xTexto = x + 98;
        larguraTexto = w - 102;
    }
    const QString nome = m_danfe.TextoNomeEmitente(m_nfe.emit.xNome, m_nfe.emit.xFant);
    d.Memo(xTexto, yNome, larguraTexto, 26, nome, d.Fonte(TPapelTexto::RazaoSocial, 8), centroCabecalho,
           ReportVAlign::Center);
    // The address runs from 28 px below the name's top to 3 px above the box's bottom: with h =
    // 144 and yNome = 13 it is 100 px high.
    d.Memo(xTexto, yNome + 28, larguraTexto, h - yNome - 31, EnderecoEmitente(m_danfe, m_nfe),
           d.Fonte(TPapelTexto::Endereco, 7), centroCabecalho);
}

void TCabecalhoDANFe::quadroDANFe(TDesenhoDANFe &d, double x, double w, double h) const
{
    d.Caixa(x, 0, w, h);
    // Only the printed captions depend on FormularioContinuo; the entry or exit digit, the number,
    // the series and the sheet always print.
    if (!m_danfe.FormularioContinuo) {
        d.Texto(x + 2, 1, w - 4, 20, QStringLiteral("DANFE"), d.Fonte(TPapelTexto::SemMarca, 14, true), centroCabecalho);
        const ReportFont pequena = d.Fonte(TPapelTexto::SemMarca, 6.5);
        d.Texto(x + 2, 24, w - 4, 10, QStringLiteral("DOCUMENTO AUXILIAR DA"), pequena, centroCabecalho);
        d.Texto(x + 2, 34, w - 4, 10, QStringLiteral("NOTA FISCAL ELETRÔNICA"), pequena, centroCabecalho);
        const ReportFont tipo = d.Fonte(TPapelTexto::SemMarca, 7);
        d.Texto(x + 10, 47, w - 50, 11, QStringLiteral("0 - ENTRADA"), tipo);
        d.Texto(x + 10, 58, w - 50, 11, QStringLiteral("1 - SAÍDA"), tipo);
    }
    // The digit's 22 px square sits 34 px from the right edge, beside the "0 - ENTRADA" and "1 -
    // SAÍDA" lines at 47 and 58.
    d.Caixa(x + w - 34, 47, 22, 22);
    d.Texto(x + w - 34, 47, 22, 22, TipoNFeToStr(m_nfe.ide.tpNF), d.Fonte(TPapelTexto::SemMarca, 12, true), centroCabecalho,
            ReportVAlign::Center);
    const ReportFont numero = d.Fonte(TPapelTexto::SemMarca, 9, true);
    d.Texto(x + 2, 78, w - 4, 13, Numero, numero, centroCabecalho);
    d.Texto(x + 2, 92, w - 4, 13, Serie, numero, centroCabecalho);
    // The sheet number is a system field of kind PageSet whose format holds {page} and {pages}, so
    // it shows the page and the page count.
    auto &folha = d.Banda().add<ReportItemSystemField>(
        d.Banda().name + QStringLiteral("_Folha"),
        QRectF(ReportUnits::px(x + 2), ReportUnits::px(106), ReportUnits::px(w - 4), ReportUnits::px(13)));
    folha.kind = ReportItemSystemField::Kind::PageSet;
    folha.format = QStringLiteral("FL. {page}/{pages}");
    folha.font = numero;
    folha.hAlign = centroCabecalho;
}

void TCabecalhoDANFe::quadroChave(TDesenhoDANFe &d, double x, double w, double h) const
{
    // On a continuous form the three frames and the "CHAVE DE ACESSO" caption are skipped. The
    // barcode, the key, the consultation lines and the status still print.
    const bool continuo = m_danfe.FormularioContinuo;
    if (!continuo) {
        d.Caixa(x, 0, w, alturaBarras);
        d.Caixa(x, alturaBarras, w, alturaChave);
        d.Caixa(x, alturaBarras + alturaChave, w, h - alturaBarras - alturaChave);
    }
    // The bars take the box width less 24, at most 360, centred: a 356 px box gives 332 from x +
    // 12, and a 500 px box gives 360 from x + 70.
    const double larguraBarras = std::min(w - 24, larguraMaximaBarras);
    const double xBarras = x + (w - larguraBarras) / 2;
    d.CodigoBarras(xBarras, 5, larguraBarras, alturaBarras - 10, SomenteNumeros(m_nfe.infNFe.Id));
    if (!continuo)
        d.Texto(x + 2, alturaBarras + 1, w - 4, 9, QStringLiteral("CHAVE DE ACESSO"),
                d.Fonte(TPapelTexto::LegendaNumero, TDesenhoDANFe::TamanhoLegenda), centroCabecalho);
    d.Texto(x + 2, alturaBarras + 11, w - 4, 15, FormatarChaveAcesso(m_nfe.infNFe.Id),
            d.Fonte(TPapelTexto::SemMarca, 9, true), centroCabecalho)
        .shrinkSpare = ReportUnits::px(10);

    // The third part's content starts 3 px below the key row.
    double y = alturaBarras + alturaChave + 3;
    // A contingency barcode, at the same width as the key's, takes the place of the consultation
    // lines.
    if (!m_carimbos.CodigoContingencia.isEmpty()) {
        d.CodigoBarras(xBarras, y + 1, larguraBarras, 36, m_carimbos.CodigoContingencia);
    } else {
        const ReportFont consulta = d.Fonte(TPapelTexto::Consulta, 7);
        // The stamps' count is capped at the lines the layout supplied: asking for 3 with 2 given
        // prints 2, and 0 prints none.
        const int linhas = std::min<int>(m_carimbos.LinhasConsulta, LinhasConsulta.size());
        for (int i = 0; i < linhas; ++i)
            d.Texto(x + 4, y + 11 * i, w - 8, 11, LinhasConsulta[i], consulta, centroCabecalho);
    }
    // The status caption sits over the bottom 22 px of the box, whatever it covers there.
    if (!m_carimbos.Status.isEmpty())
        d.Memo(x + 4, h - 22, w - 8, 20, m_carimbos.Status, d.Fonte(TPapelTexto::SemMarca, 12, true), centroCabecalho,
               ReportVAlign::Center);
}
