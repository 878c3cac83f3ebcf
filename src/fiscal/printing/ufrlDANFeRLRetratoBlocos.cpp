// The portrait DANFE: the boxed blocks under the title block, the stamp and
// contingency bands, the items and the first page's footers.
#include "fiscal/printing/ufrlDANFeRLRetrato.h"

#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/uBlocosDANFe.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/uItensDANFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemMemo.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportUnits.h"

#include <functional>

namespace {

using ReportUnits::px;
constexpr double alturaTituloBloco = 12;
// The highlight of every second item line.
const QColor corDestaqueItens(0xE5, 0xE5, 0xE5);
// Continuation lines per band: a band never outgrows a page.
constexpr int linhasPorBandaContinuacao = 30;

// One column of the item lines.
struct TColunaItem {
    QString titulo;
    QString campo;
    double largura;
    ReportHAlign alinhamento;
    bool quebraPalavras;  // description and code wrap between words
};

}  // namespace

double TfrlDANFeRLRetrato::montarBlocos()
{
    const TBlocosDANFe blocos(fpDANFe, fpNFe);
    double total = 0;
    auto bloco = [&](const QString &nome, const QString &titulo, const std::function<double(TDesenhoDANFe &)> &corpo) {
        ReportBand &banda = RLNFe.layout.body->addTitle(nome, 0);
        TDesenhoDANFe d(banda, fpDANFe.Fonte());
        d.TituloBloco(0, 1, m_largura, titulo);
        const double altura = alturaTituloBloco + corpo(d) + 1;
        banda.height = px(altura);
        total += altura;
    };
    const double y = alturaTituloBloco;
    bloco(QStringLiteral("rlbDestinatario"), QStringLiteral("DESTINATÁRIO / REMETENTE"),
          [&](TDesenhoDANFe &d) { return blocos.Destinatario(d, 0, y, m_largura); });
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
              [&](TDesenhoDANFe &d) { return blocos.Duplicatas(d, 0, y, m_largura, 4); });
    bloco(QStringLiteral("rlbImposto"), QStringLiteral("CÁLCULO DO IMPOSTO"),
          [&](TDesenhoDANFe &d) { return blocos.Imposto(d, 0, y, m_largura); });
    bloco(QStringLiteral("rlbTransp"), QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"),
          [&](TDesenhoDANFe &d) { return blocos.Transporte(d, 0, y, m_largura); });
    return total;
}

double TfrlDANFeRLRetrato::montarFaixas()
{
    double total = 0;
    const TCarimbosDANFe &c = Carimbos();
    if (!c.Faixa.isEmpty()) {
        ReportBand &banda = RLNFe.layout.body->addColumnHeader(QStringLiteral("rlbCanceladaDenegada"), px(40));
        TDesenhoDANFe d(banda, fpDANFe.Fonte());
        d.Texto(0, 4, m_largura, 32, c.Faixa, d.Fonte(TPapelTexto::SemMarca, 24, true), ReportHAlign::Center,
                ReportVAlign::Center);
        total += 40;
    }
    if (!c.AvisoContingencia.isEmpty()) {
        const int linhas = int(c.AvisoContingencia.count(u'\n')) + 1;
        const double altura = 4 + 12.0 * linhas;
        ReportBand &banda = RLNFe.layout.body->addColumnHeader(QStringLiteral("rlbAvisoContingencia"), px(altura));
        TDesenhoDANFe d(banda, fpDANFe.Fonte());
        d.Caixa(0, 1, m_largura, altura - 2);
        d.Memo(4, 2, m_largura - 8, altura - 4, c.AvisoContingencia, d.Fonte(TPapelTexto::SemMarca, 8, true),
               ReportHAlign::Center, ReportVAlign::Center);
        total += altura;
    }
    return total;
}

namespace {

std::vector<TColunaItem> colunasRetrato(const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe, double Largura)
{
    using namespace CamposItemDANFe;
    constexpr auto esquerda = ReportHAlign::Left;
    constexpr auto centro = ReportHAlign::Center;
    constexpr auto direita = ReportHAlign::Right;
    const double codigo = std::max(DANFe.LarguraCodProd, 20);
    const QStringList valores = TitulosValoresItemDANFe(DANFe);
    std::vector<TColunaItem> colunas = {
        {codigo < 114 ? QStringLiteral("CÓDIGO DO PROD. / SERV.") : QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO"),
         Codigo, codigo, esquerda, true},
        {QString(), Descricao, 0, esquerda, true},
        {QStringLiteral("NCM / SH"), NCM, 40, centro, false},
        {TituloCSTDANFe(NFe), CST, 24, centro, false},
        {QStringLiteral("CFOP"), CFOP, 24, centro, false},
        {QStringLiteral("UNID."), Unidade, 24, centro, false},
        {QStringLiteral("QUANT."), Quantidade, 44, direita, false},
        {QStringLiteral("VALOR UNITÁRIO"), ValorUnitario, 48, direita, false},
        {valores[0], Valor1, 48, direita, false},
        {valores[1], Valor2, 46, direita, false},
        {QStringLiteral("BASE CÁLC. ICMS"), BaseICMS, 46, direita, false},
        {QStringLiteral("VALOR I.C.M.S."), ValorICMS, 42, direita, false},
        {QStringLiteral("VALOR I.P.I."), ValorIPI, 38, direita, false},
        {QStringLiteral("ICMS"), AliquotaICMS, 24, direita, false},
        {QStringLiteral("IPI"), AliquotaIPI, 24, direita, false},
    };
    double fixas = 0;
    for (const TColunaItem &c : colunas)
        fixas += c.largura;
    colunas[1].largura = std::max(40.0, Largura - fixas);
    colunas[1].titulo = colunas[1].largura < 73 ? QStringLiteral("DESCR. PROD. / SERV.")
                                                : QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO");
    return colunas;
}

}  // namespace

double TfrlDANFeRLRetrato::montarCabecalhoItens()
{
    const double alturaTitulos = 22;
    const double altura = alturaTituloBloco + alturaTitulos + 1;
    ReportBand &banda = RLNFe.layout.body->addColumnHeader(QStringLiteral("rlbCabecalhoItens"), px(altura));
    TDesenhoDANFe d(banda, fpDANFe.Fonte());
    ReportItemLabel &titulo = d.TituloBloco(0, 1, m_largura, QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"));
    RLNFe.setBeforePrint(banda.name, [&titulo](ReportBand &, const ReportPrintState &estado) {
        titulo.caption = estado.pageNumber > 1 ? QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")
                                               : QStringLiteral("DADOS DO PRODUTO / SERVIÇOS");
    });

    const ReportFont fonte = d.Fonte(TPapelTexto::Legenda, 5.5);
    const std::vector<TColunaItem> colunas = colunasRetrato(fpDANFe, fpNFe, m_largura);
    const double y = alturaTituloBloco;
    d.Caixa(0, y, m_largura, alturaTitulos);
    double x = 0;
    const std::size_t aliquotas = colunas.size() - 2;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const TColunaItem &c = colunas[i];
        if (i > 0)
            d.LinhaV(x, i > aliquotas ? y + alturaTitulos / 2 : y, i > aliquotas ? alturaTitulos / 2 : alturaTitulos);
        if (i >= aliquotas)
            d.Memo(x + 1, y + alturaTitulos / 2, c.largura - 2, alturaTitulos / 2 - 1, c.titulo, fonte,
                   ReportHAlign::Center, ReportVAlign::Center);
        else
            d.Memo(x + 1, y + 1, c.largura - 2, alturaTitulos - 2, c.titulo, fonte, ReportHAlign::Center,
                   ReportVAlign::Center);
        x += c.largura;
    }
    // "ALÍQUOTAS" over the two rate columns.
    const double xAliquotas = m_largura - colunas[aliquotas].largura - colunas[aliquotas + 1].largura;
    d.LinhaH(xAliquotas, y + alturaTitulos / 2, m_largura - xAliquotas);
    d.Texto(xAliquotas + 1, y + 1, m_largura - xAliquotas - 2, alturaTitulos / 2 - 1, QStringLiteral("ALÍQUOTAS"),
            fonte, ReportHAlign::Center, ReportVAlign::Center);
    return altura;
}

void TfrlDANFeRLRetrato::montarItens()
{
    const double alturaMinima = 11;
    ReportBand &banda = RLNFe.layout.body->addDetail(QStringLiteral("rlbItens"), px(alturaMinima));
    TDesenhoDANFe d(banda, fpDANFe.Fonte());
    d.Caixa(0, 0, m_largura, alturaMinima).stretchWithBand = true;
    const ReportFont fonte = d.Fonte(TPapelTexto::ValorItem, 6.5);
    const double topo = fpDANFe.Fonte().Nome == TNomeFonte::nfCourierNew ? 0 : 1;
    double x = 0;
    const std::vector<TColunaItem> colunas = colunasRetrato(fpDANFe, fpNFe, m_largura);
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const TColunaItem &c = colunas[i];
        if (i > 0)
            d.LinhaV(x, 0, alturaMinima, true);
        auto &valor = banda.add<ReportItemDataText>(banda.name + u'_' + c.campo,
                                                    QRectF(px(x + 2), px(topo), px(c.largura - 4), px(9)));
        valor.bind(QString(), c.campo);
        valor.font = fonte;
        valor.hAlign = c.alinhamento;
        valor.stretch = true;
        valor.wordWrap = c.quebraPalavras;
        valor.shrinkToFit = !c.quebraPalavras;
        x += c.largura;
    }
    if (fpDANFe.AlternaCoresProdutos)
        RLNFe.setBeforePrint(banda.name, [this](ReportBand &b, const ReportPrintState &) {
            b.color = fpItens.position() % 2 == 1 ? corDestaqueItens : QColor();
        });

    // The item's additional information on a line of its own.
    ReportBand &informacoes = RLNFe.layout.body->addDetail(QStringLiteral("RLBandInfAd"), px(alturaMinima));
    TDesenhoDANFe di(informacoes, fpDANFe.Fonte());
    di.Caixa(0, 0, m_largura, alturaMinima).stretchWithBand = true;
    auto &texto = informacoes.add<ReportItemDataText>(QStringLiteral("rlmInfAd"),
                                                      QRectF(px(4), px(1), px(m_largura - 8), px(9)));
    texto.bind(QString(), CamposItemDANFe::InfAdicional);
    texto.font = fonte;
    texto.wordWrap = true;
    texto.stretch = true;
    RLNFe.setBeforePrint(informacoes.name, [this](ReportBand &b, const ReportPrintState &) {
        b.visible = !fpItens.value(CamposItemDANFe::InfAdicional).toString().isEmpty();
    });
}

void TfrlDANFeRLRetrato::montarContinuacao(const QStringList &Linhas)
{
    const ReportFont base = FonteDANFe(fpDANFe.Fonte(), TPapelTexto::DadosAdicionais, 7);
    for (qsizetype inicio = 0; inicio < Linhas.size(); inicio += linhasPorBandaContinuacao) {
        const QStringList parte = Linhas.mid(inicio, linhasPorBandaContinuacao);
        const bool primeira = inicio == 0;
        const double topo = primeira ? alturaTituloBloco : 0;
        const double alturaLinhas = 11.0 * parte.size();
        const double altura = topo + alturaLinhas + 4;
        ReportBand &banda = RLNFe.layout.body->addSummary(
            QStringLiteral("rlbContinuacaoInformacoesComplementares%1").arg(inicio / linhasPorBandaContinuacao + 1),
            px(altura));
        TDesenhoDANFe d(banda, fpDANFe.Fonte());
        if (primeira)
            d.TituloBloco(0, 1, m_largura, QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
        d.Caixa(0, topo, m_largura, alturaLinhas + 3);
        d.Memo(4, topo + 1, m_largura - 8, alturaLinhas, parte.join(u'\n'), base);
    }
}

double TfrlDANFeRLRetrato::montarRodapes(const QStringList &Linhas)
{
    const TBlocosDANFe blocos(fpDANFe, fpNFe);
    double total = 0;
    if (blocos.TemISSQN()) {
        ReportBand &banda = RLNFe.layout.addPageFooter(QStringLiteral("rlbISSQN"), 0);
        banda.firstPageOnly = true;
        TDesenhoDANFe d(banda, fpDANFe.Fonte());
        d.TituloBloco(0, 1, m_largura, QStringLiteral("CÁLCULO DO ISSQN"));
        const double altura = alturaTituloBloco + blocos.ISSQN(d, 0, alturaTituloBloco, m_largura) + 1;
        banda.height = px(altura);
        total += altura;
    }

    ReportBand &banda = RLNFe.layout.addPageFooter(QStringLiteral("rlbDadosAdicionais"), 0);
    banda.firstPageOnly = true;
    TDesenhoDANFe d(banda, fpDANFe.Fonte());
    d.TituloBloco(0, 1, m_largura, QStringLiteral("DADOS ADICIONAIS"));
    double y = alturaTituloBloco;
    if (Carimbos().Homologacao) {
        d.Texto(0, y, m_largura, 22, TextoHomologacaoDANFe, d.Fonte(TPapelTexto::SemMarca, 14, true),
                ReportHAlign::Center, ReportVAlign::Center);
        y += 24;
    }
    const double alturaQuadro = 124;
    const double larguraFisco = 200;
    const double larguraMemo = m_largura - larguraFisco;
    d.Celula(0, y, larguraMemo, alturaQuadro, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), QString());
    d.Celula(larguraMemo, y, larguraFisco, alturaQuadro, QStringLiteral("RESERVADO AO FISCO"), QString());
    if (!Linhas.isEmpty())
        d.Memo(3, y + 10, larguraMemo - 6, alturaQuadro - 12, Linhas.join(u'\n'),
               d.Fonte(TPapelTexto::DadosAdicionais, 7));
    y += alturaQuadro + 1;

    const ReportFont credito = d.Fonte(TPapelTexto::Legenda, TDesenhoDANFe::TamanhoLegenda);
    if (!fpDANFe.Usuario.isEmpty())
        d.Texto(0, y, m_largura / 2, 9,
                QStringLiteral("DATA / HORA DA IMPRESSÃO: ") + FormatarDataHora(QDateTime::currentDateTime()) +
                    QStringLiteral(" - ") + fpDANFe.Usuario,
                credito);
    if (!fpDANFe.Sistema.isEmpty())
        d.Texto(m_largura / 2, y, m_largura / 2, 9, fpDANFe.Sistema, credito, ReportHAlign::Right);
    y += 10;
    banda.height = px(y);
    return total + y;
}
