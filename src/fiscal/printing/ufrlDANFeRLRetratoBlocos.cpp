// The portrait DANFE: the boxed blocks under the title block and the first
// page's footers.
#include "fiscal/printing/ufrlDANFeRLRetrato.h"

#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/uBlocosDANFe.h"
#include "fiscal/printing/uColunasItensDANFe.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/uItensDANFe.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemMemo.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportUnits.h"

#include <functional>

namespace {

using ReportUnits::px;

}  // namespace

double TfrlDANFeRLRetrato::montarBlocos()
{
    const TBlocosDANFe blocos(fpDANFe, fpNFe);
    double total = 0;
    // Each block becomes a body title band. Its title bar is at y = 1, its body is drawn from y =
    // AlturaTituloBloco, and its height is the title plus the body plus 1; that height is added to
    // total.
    auto bloco = [&](const QString &nome, const QString &titulo, const std::function<double(TDesenhoDANFe &)> &corpo) {
        ReportBand &banda = RLNFe.layout.body->addTitle(nome, 0);
        TDesenhoDANFe d(banda, fpDANFe.Fonte());
        d.TituloBloco(0, 1, m_largura, titulo);
        const double altura = AlturaTituloBloco + corpo(d) + 1;
        banda.height = px(altura);
        total += altura;
    };
    // y is the same for every block, because each block draws in its own band.
    const double y = AlturaTituloBloco;
    bloco(QStringLiteral("rlbDestinatario"), QStringLiteral("DESTINATÁRIO / REMETENTE"),
          [&](TDesenhoDANFe &d) { return blocos.Destinatario(d, 0, y, m_largura); });
    // Pick-up, delivery, invoice and instalment blocks appear only when present. Recipient, taxes
    // and carrier always print.
    if (blocos.TemRetirada())
        bloco(QStringLiteral("rlbRetirada"), QStringLiteral("INFORMAÇÕES DO LOCAL DE RETIRADA"),
              [&](TDesenhoDANFe &d) { return blocos.Retirada(d, 0, y, m_largura); });
    if (blocos.TemEntrega())
        bloco(QStringLiteral("rlbEntrega"), QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA"),
              [&](TDesenhoDANFe &d) { return blocos.Entrega(d, 0, y, m_largura); });
    if (blocos.TemFatura())
        bloco(QStringLiteral("rlbFaturaReal"), QStringLiteral("FATURA"),
              [&](TDesenhoDANFe &d) { return blocos.Fatura(d, 0, y, m_largura, false); });
    if (blocos.TemDuplicatas())
        bloco(QStringLiteral("rlbFatura"), QStringLiteral("DUPLICATAS"),
              [&](TDesenhoDANFe &d) { return blocos.Duplicatas(d, 0, y, m_largura, 4, 13); });
    bloco(QStringLiteral("rlbImposto"), QStringLiteral("CÁLCULO DO IMPOSTO"),
          [&](TDesenhoDANFe &d) { return blocos.Imposto(d, 0, y, m_largura, QStringLiteral("VALOR APROX. DOS TRIBUTOS")); });
    bloco(QStringLiteral("rlbTransp"), QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"),
          [&](TDesenhoDANFe &d) { return blocos.Transporte(d, 0, y, m_largura); });
    // The sum of all block heights, in pixels, feeds the watermark's placement in Montar.
    return total;
}

double TfrlDANFeRLRetrato::montarRodapes(const QStringList &Linhas)
{
    const TBlocosDANFe blocos(fpDANFe, fpNFe);
    double total = 0;
    // ISSQN is added only when present and always before the additional data, and both are first
    // page only. Its height counts in total.
    if (blocos.TemISSQN()) {
        ReportBand &banda = RLNFe.layout.addPageFooter(QStringLiteral("rlbISSQN"), 0);
        banda.firstPageOnly = true;
        TDesenhoDANFe d(banda, fpDANFe.Fonte());
        d.TituloBloco(0, 1, m_largura, QStringLiteral("CÁLCULO DO ISSQN"));
        const double altura = AlturaTituloBloco + blocos.ISSQN(d, 0, AlturaTituloBloco, m_largura) + 1;
        banda.height = px(altura);
        total += altura;
    }

    ReportBand &banda = RLNFe.layout.addPageFooter(QStringLiteral("rlbDadosAdicionais"), 0);
    banda.firstPageOnly = true;
    TDesenhoDANFe d(banda, fpDANFe.Fonte());
    d.TituloBloco(0, 1, m_largura, QStringLiteral("DADOS ADICIONAIS"));
    // The additional data band is the title plus its content, with no extra pixel. The returned
    // sum is the footer height that the watermark's centring leaves out.
    const double y = AlturaTituloBloco + MontarDadosAdicionais(d, 0, AlturaTituloBloco, m_largura, Linhas);
    banda.height = px(y);
    return total + y;
}
