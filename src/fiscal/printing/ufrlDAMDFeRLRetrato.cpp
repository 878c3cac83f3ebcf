// The portrait DAMDFE layout: the bands, in layout order, drawn with the
// DANFE's drawing helper.
#include "fiscal/printing/ufrlDAMDFeRL.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalMDFeDAMDFeClass.h"
#include "fiscal/printing/uTextosDAMDFe.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemImage.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemMemo.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportUnits.h"

#include <QDateTime>

namespace {

using ReportUnits::px;
// Layout constants in report pixels. The two block heights must cover the highest y plus height
// that their methods draw: the identification row ends at 150 + 28 = 178, and the insurance
// columns end at 152 + 54 = 206 inside 208.
constexpr auto centroDAMDFe = ReportHAlign::Center;
constexpr double alturaDadosManifesto = 178;
constexpr double alturaRodoviario = 208;
// Height of one bound text line in the documents detail band; the band starts at 2 × 10 + 4 = 24
// px and stretches with its content.
constexpr double alturaLinhaDocumento = 10;

} // namespace

TfrlDAMDFeRLRetrato::TfrlDAMDFeRLRetrato(TFiscalMDFeDAMDFeClass &DAMDFe, const mdfe::TMDFe &MDFe)
    : TfrlDAMDFeRL(DAMDFe, MDFe)
{
}

void TfrlDAMDFeRLRetrato::Montar()
{
    // The page and its margins must be set before LarguraUtil, because every band below is sized
    // from that width.
    RLMDFe.layout.page = ReportPageSetup::a4Portrait(6);
    TDFeReportFortes::AplicarMargens(RLMDFe.layout.page, fpDAMDFe);
    m_largura = LarguraUtil();
    // The body reads the municipality table through the pipeline name, so the detail band added in
    // montarDocumentos repeats once per municipality row.
    RLMDFe.setPipeline(PipelineMunicipios, &fpMunicipios);
    RLMDFe.layout.body->pipeline = PipelineMunicipios;

    // Page headers stack in the order they are added. The call order therefore fixes the
    // top-to-bottom order: manifest data, road block, modal and totals, other modals, then the
    // document titles.
    montarDadosManifesto();
    if (fpMDFe.ide.modal == mdfe::TModalidadeMDFe::modRodoviario)
        montarRodoviario();
    montarModalETotais();
    montarOutrosModais();
    montarDocumentos();
    montarObservacao();
}

// Draws the box and its caption, then a memo inset 3 px on each side and starting 10 px below the
// top, so the lines sit under the caption; an empty list leaves just the captioned box.
void TfrlDAMDFeRLRetrato::coluna(TDesenhoDANFe &d, double x, double y, double w, double h, const QString &Legenda,
                                 const QStringList &Linhas)
{
    d.Caixa(x, y, w, h);
    d.Legenda(x, y, w, Legenda);
    d.Memo(x + 3, y + 10, w - 6, h - 12, Linhas.join(u'\n'), d.Fonte(TPapelTexto::Valor, 7));
}

void TfrlDAMDFeRLRetrato::montarDadosManifesto()
{
    // This header has no first-page flag, so the issuer, key and identification row repeat on
    // every page.
    ReportBand &banda = RLMDFe.layout.addPageHeader(QStringLiteral("rlb_1_DadosManifesto"), px(alturaDadosManifesto));
    TDesenhoDANFe d(banda, fpDAMDFe.Fonte());
    const double w = m_largura;
    // The issuer box takes 55% of the width and the title, barcode and key box takes the rest; at
    // w = 748.3 that is about 411.6 px and 336.7 px.
    const double larguraEmitente = w * 0.55;

    // Issuer: logo, name and data.
    d.Caixa(0, 0, larguraEmitente, 122);
    // An expanded logo fills the issuer box, up to 330 px wide, and the name and data are not
    // printed. Without an expanded logo, a loaded logo takes a 90 px square at the left and the
    // texts start at x = 100 instead of 4.
    if (fpDAMDFe.ExpandeLogoMarca && !fpLogo.isNull()) {
        d.Imagem(0, 0, std::min(330.0, larguraEmitente), 122).picture = fpLogo;
    } else {
        double xTexto = 4;
        if (!fpLogo.isNull()) {
            d.Imagem(4, 4, 90, 90).picture = fpLogo;
            xTexto = 100;
        }
        d.Texto(xTexto, 4, larguraEmitente - xTexto - 4, 14, fpMDFe.emit.xNome,
                d.Fonte(TPapelTexto::RazaoSocial, 10, true));
        d.Memo(xTexto, 20, larguraEmitente - xTexto - 4, 98,
               mdfe::DadosEmitenteDAMDFe(fpMDFe, fpDAMDFe).join(u'\n'), d.Fonte(TPapelTexto::Endereco, 7));
    }

    // Title, barcode and key.
    const double x = larguraEmitente;
    const double wd = w - larguraEmitente;
    d.Caixa(x, 0, wd, 122);
    d.Texto(x + 2, 2, wd - 4, 18, QStringLiteral("DAMDFE"), d.Fonte(TPapelTexto::SemMarca, 14, true), centroDAMDFe);
    d.Texto(x + 2, 20, wd - 4, 10, QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"),
            d.Fonte(TPapelTexto::SemMarca, 6), centroDAMDFe);
    d.LinhaH(x, 32, wd);
    d.Legenda(x, 32, wd, QStringLiteral("Controle do Fisco"));
    // The barcode and the formatted key are both built from the digits of infMDFe.Id only, so any
    // letters in the Id do not reach them.
    d.CodigoBarras(x + 4, 42, wd - 8, 40, SomenteNumeros(fpMDFe.infMDFe.Id));
    d.LinhaH(x, 88, wd);
    d.Legenda(x, 88, wd, QStringLiteral("Chave de acesso"));
    d.Texto(x + 2, 100, wd - 4, 14, FormatarChaveAcesso(SomenteNumeros(fpMDFe.infMDFe.Id)),
            d.Fonte(TPapelTexto::Valor, 8, true), centroDAMDFe);

    // Protocol.
    bool contingencia = false;
    // ProtocoloDAMDFe sets contingencia, which chooses the small 5-point font for the contingency
    // notice over the bold 8-point protocol.
    const QString protocolo = mdfe::ProtocoloDAMDFe(fpMDFe, fpDAMDFe.Protocolo, contingencia);
    d.Caixa(0, 122, w, 28);
    d.Legenda(0, 122, w, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
    d.Texto(3, 134, w - 6, 14, protocolo,
            contingencia ? d.Fonte(TPapelTexto::SemMarca, 5) : d.Fonte(TPapelTexto::SemMarca, 8, true));

    // Identification row.
    const double y = 150;
    // The row fills the rest of the block: 178 − 150 = 28 px.
    const double h = alturaDadosManifesto - y;
    // These six widths add up to 408 px; the last cell, "UF Descar.", takes w − 408, so the row
    // always ends at the right margin.
    const double larguras[] = {48, 40, 84, 56, 120, 60};
    double xc = 0;
    const QString celulas[][2] = {
        {QStringLiteral("MODELO"), fpMDFe.ide.mod},
        {QStringLiteral("SÉRIE"), IntParaStrZeros(fpMDFe.ide.serie, 3)},
        {QStringLiteral("NÚMERO"), FormatarNumeroNF(fpMDFe.ide.nMDF)},
        {QStringLiteral("FOLHA"), QString()},
        {QStringLiteral("DATA E HORA DE EMISSÃO"), FormatarDataHora(fpMDFe.ide.dhEmi)},
        {QStringLiteral("UF Carrega"), fpMDFe.ide.UFIni},
    };
    for (int i = 0; i < 6; ++i) {
        d.Celula(xc, y, larguras[i], h, celulas[i][0], celulas[i][1], centroDAMDFe);
        // The FOLHA cell is drawn with an empty value, and a system field laid over its lower part
        // prints "page/pages" for this report's page set.
        if (celulas[i][0] == QLatin1String("FOLHA")) {
            auto &folha = banda.add<ReportItemSystemField>(QStringLiteral("rlb_1_Folha"),
                                                           QRectF(px(xc + 2), px(y + h - 12), px(larguras[i] - 4), px(11)));
            folha.kind = ReportItemSystemField::Kind::PageSet;
            folha.format = QStringLiteral("{page}/{pages}");
            folha.font = d.Fonte(TPapelTexto::Valor, 8);
            folha.hAlign = centroDAMDFe;
        }
        xc += larguras[i];
    }
    d.Celula(xc, y, w - xc, h, QStringLiteral("UF Descar."), fpMDFe.ide.UFFim, centroDAMDFe);
}

void TfrlDAMDFeRLRetrato::montarRodoviario()
{
    ReportBand &banda = RLMDFe.layout.addPageHeader(QStringLiteral("rlb_2_Rodo"), px(alturaRodoviario));
    // The road block prints only on the first page; Montar adds it only for the road modal.
    banda.firstPageOnly = true;
    TDesenhoDANFe d(banda, fpDAMDFe.Fonte());
    const double w = m_largura;
    const double metade = w / 2;

    d.TituloBloco(0, 2, metade, QStringLiteral("Veículo"));
    // The vehicle half is split into two quarter-width columns. The driver half gives CPF a fixed
    // 90 px and the name the rest.
    coluna(d, 0, 14, metade / 2, 60, QStringLiteral("Placa"), mdfe::PlacasDAMDFe(fpMDFe));
    coluna(d, metade / 2, 14, metade / 2, 60, QStringLiteral("RNTRC"), mdfe::RNTRCDAMDFe(fpMDFe));
    const mdfe::TColunasDAMDFe condutores = mdfe::CondutoresDAMDFe(fpMDFe);
    d.TituloBloco(metade, 2, metade, QStringLiteral("Condutor"));
    coluna(d, metade, 14, 90, 60, QStringLiteral("CPF"), condutores.primeira);
    coluna(d, metade + 90, 14, metade - 90, 60, QStringLiteral("Nome"), condutores.segunda);

    const mdfe::TColunasDAMDFe vale = mdfe::ValePedagioDAMDFe(fpMDFe);
    d.TituloBloco(0, 76, w, QStringLiteral("Vale Pedágio"));
    coluna(d, 0, 88, w / 3, 50, QStringLiteral("Responsável CNPJ"), vale.primeira);
    coluna(d, w / 3, 88, w / 3, 50, QStringLiteral("Fornecedor CNPJ"), vale.segunda);
    // The third column takes w − 2w/3 instead of w/3, so the three columns always end at the right
    // edge.
    coluna(d, 2 * w / 3, 88, w - 2 * w / 3, 50, QStringLiteral("N. Comprovante"), vale.terceira);

    const mdfe::TColunasDAMDFe seguros = mdfe::SegurosDAMDFe(fpMDFe);
    // Without insurance, ResponsavelSeguroDAMDFe is empty and the title ends at the dash.
    d.TituloBloco(0, 140, w, QStringLiteral("Responsável pelo Seguro - ") + mdfe::ResponsavelSeguroDAMDFe(fpMDFe));
    coluna(d, 0, 152, w / 3, 54, QStringLiteral("Nome da Seguradora"), seguros.primeira);
    coluna(d, w / 3, 152, w / 3, 54, QStringLiteral("Número da Apólice"), seguros.segunda);
    coluna(d, 2 * w / 3, 152, w - 2 * w / 3, 54, QStringLiteral("Núm. da Averbação "), seguros.terceira);
}

void TfrlDAMDFeRLRetrato::montarModalETotais()
{
    const double w = m_largura;
    // Both bands print on the first page only, for every modal.
    ReportBand &modal = RLMDFe.layout.addPageHeader(QStringLiteral("RLBand2"), px(22));
    modal.firstPageOnly = true;
    TDesenhoDANFe dm(modal, fpDAMDFe.Fonte());
    dm.Caixa(0, 2, w, 18);
    dm.Texto(2, 4, w - 4, 14, mdfe::ModalDAMDFe(fpMDFe.ide.modal), dm.Fonte(TPapelTexto::SemMarca, 10, true),
             centroDAMDFe);

    ReportBand &totais = RLMDFe.layout.addPageHeader(QStringLiteral("RLBand1"), px(30));
    totais.firstPageOnly = true;
    TDesenhoDANFe d(totais, fpDAMDFe.Fonte());
    const mdfe::Ttot &tot = fpMDFe.tot;
    // The three quantity cells take one seventh of the width each, and weight and value split the
    // other four sevenths; at w = 700 that is 100 px each, with the weight cell at x = 300 and
    // both of the last two cells 200 px wide.
    const double larguraQtde = w / 7;
    d.Celula(0, 0, larguraQtde, 28, QStringLiteral("QTDE CT-e"), QString::number(tot.qCTe), centroDAMDFe);
    d.Celula(larguraQtde, 0, larguraQtde, 28, QStringLiteral("QTDE NF-e"), QString::number(tot.qNFe), centroDAMDFe);
    d.Celula(2 * larguraQtde, 0, larguraQtde, 28, QStringLiteral("QTDE MDF-e"), QString::number(tot.qMDFe),
             centroDAMDFe);
    const double xPeso = 3 * larguraQtde;
    const double larguraPeso = (w - xPeso) / 2;
    // The weight title follows the unit (tonnes or kilograms), and the weight keeps four decimals
    // while the value keeps two.
    d.Celula(xPeso, 0, larguraPeso, 28, mdfe::TituloPesoDAMDFe(tot.cUnid), FormatarNumeroMascara(tot.qCarga,
             QStringLiteral(",#0.0000")), centroDAMDFe);
    d.Celula(xPeso + larguraPeso, 0, w - xPeso - larguraPeso, 28, QStringLiteral("VALOR DA MERCADORIA R$"),
             FormatarNumeroMascara(tot.vCarga, QStringLiteral(",#0.00")), centroDAMDFe);
}

void TfrlDAMDFeRLRetrato::montarOutrosModais()
{
    const double w = m_largura;
    // The road modal has its own block from montarRodoviario. Air and rail get only an empty box,
    // and the waterway case breaks out of the switch to the block below.
    switch (fpMDFe.ide.modal) {
    case mdfe::TModalidadeMDFe::modRodoviario: return;
    case mdfe::TModalidadeMDFe::modAereo: {
        TDesenhoDANFe(RLMDFe.layout.addPageHeader(QStringLiteral("rlb_3_Aereo"), px(54)), fpDAMDFe.Fonte())
            .Caixa(0, 2, w, 50);
        return;
    }
    case mdfe::TModalidadeMDFe::modFerroviario: {
        TDesenhoDANFe(RLMDFe.layout.addPageHeader(QStringLiteral("rlb_5_Ferrov"), px(60)), fpDAMDFe.Fonte())
            .Caixa(0, 2, w, 56);
        return;
    }
    case mdfe::TModalidadeMDFe::modAquaviario: break;
    }
    // This block has no first-page flag, so the vessel and terminals repeat as a header on every
    // page.
    ReportBand &banda = RLMDFe.layout.addPageHeader(QStringLiteral("rlb_4_Aquav"), px(121));
    TDesenhoDANFe d(banda, fpDAMDFe.Fonte());
    const mdfe::Taquav &aquav = fpMDFe.aquav;
    d.Celula(0, 2, w / 3, 28, QStringLiteral("Código da Embarcação"), aquav.cEmbar);
    d.Celula(w / 3, 2, w - w / 3, 28, QStringLiteral("Nome da Embarcação"), aquav.xEmbar);
    QStringList carregamento;
    for (const mdfe::TinfTermCarregCollectionItem &t : aquav.infTermCarreg)
        carregamento << t.cTermCarreg + QStringLiteral(" - ") + t.xTermCarreg;
    QStringList descarregamento;
    for (const mdfe::TinfTermDescarregCollectionItem &t : aquav.infTermDescarreg)
        descarregamento << t.cTermDescarreg + QStringLiteral(" - ") + t.xTermDescarreg;
    coluna(d, 0, 32, w / 2, 86, QStringLiteral("Terminais de Carregamento"), carregamento);
    coluna(d, w / 2, 32, w - w / 2, 86, QStringLiteral("Terminais de Descarregamento"), descarregamento);
}

void TfrlDAMDFeRLRetrato::montarDocumentos()
{
    const double w = m_largura;
    ReportBand &titulos = RLMDFe.layout.addPageHeader(QStringLiteral("rlb_7_Documentos_Titulos"), px(32));
    TDesenhoDANFe dt(titulos, fpDAMDFe.Fonte());
    dt.TituloBloco(0, 4, w, QStringLiteral("RELAÇÃO DOS DOCUMENTOS FISCAIS ELETRÔNICOS"));
    // The three column captions are drawn twice, once for the left half and once for the right, at
    // offsets 0, 70 and 180, matching the two document columns of the detail band.
    for (const double x : {0.0, w / 2}) {
        dt.Legenda(x, 18, 70, QStringLiteral("TP DOC."));
        dt.Legenda(x + 70, 18, 110, QStringLiteral("CNPJ/CPF EMITENTE"));
        dt.Legenda(x + 180, 18, w / 2 - 180, QStringLiteral("SÉRIE/NRO. DOCUMENTO"));
    }
    dt.LinhaH(0, 30, w);

    // The detail band belongs to the body that runs on the municipality pipeline, so it prints
    // once per table row.
    ReportBand &itens = RLMDFe.layout.body->addDetail(QStringLiteral("rlbItens"), px(2 * alturaLinhaDocumento + 4));
    TDesenhoDANFe d(itens, fpDAMDFe.Fonte());
    // Each text is bound to a table column by name, and with word wrap and stretch on, a long list
    // of documents makes the band grow instead of being cut.
    auto texto = [&](const QString &nome, double x, double y, double largura, const QString &campo, bool negrito) {
        auto &item = itens.add<ReportItemDataText>(nome, QRectF(px(x), px(y), px(largura), px(alturaLinhaDocumento)));
        item.bind(QString(), campo);
        item.font = d.Fonte(TPapelTexto::Valor, 7, negrito);
        item.wordWrap = true;
        item.stretch = true;
    };
    texto(QStringLiteral("rlmMunicipio"), 2, 1, w - 4, QStringLiteral("MUNICIPIO"), true);
    texto(QStringLiteral("rlmEsquerda"), 2, alturaLinhaDocumento + 2, w / 2 - 4, QStringLiteral("ESQUERDA"), false);
    texto(QStringLiteral("rlmDireita"), w / 2 + 2, alturaLinhaDocumento + 2, w / 2 - 4, QStringLiteral("DIREITA"), false);
}

void TfrlDAMDFeRLRetrato::montarObservacao()
{
    const double w = m_largura;
    // The footer prints on the last page only, so the observation, status message and printing
    // data appear once, after the documents.
    ReportBand &banda = RLMDFe.layout.addPageFooter(QStringLiteral("rlb_6_Observacao"), px(120));
    banda.lastPageOnly = true;
    TDesenhoDANFe d(banda, fpDAMDFe.Fonte());
    d.Caixa(0, 0, w, 118);
    d.Legenda(0, 0, w, QStringLiteral("Observação"));
    d.Memo(4, 10, w - 8, 44, mdfe::ObservacaoDAMDFe(fpMDFe.infAdic.infCpl), d.Fonte(TPapelTexto::DadosAdicionais, 7));
    const QString mensagem = mdfe::MensagemStatusDAMDFe(fpMDFe, fpDAMDFe.Cancelada, fpDAMDFe.Encerrado);
    // The large status text is drawn only when MensagemStatusDAMDFe returns something, which
    // leaves the space empty for an authorized normal manifest.
    if (!mensagem.isEmpty())
        d.Texto(4, 58, w - 8, 26, mensagem, d.Fonte(TPapelTexto::SemMarca, 16, true), centroDAMDFe);
    QString impressao = QStringLiteral("DATA E HORA DA IMPRESSÃO: ")
                        + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (!fpDAMDFe.Usuario.trimmed().isEmpty())
        impressao += QStringLiteral("   USUÁRIO: ") + fpDAMDFe.Usuario;
    d.Texto(4, 90, w - 8, 11, impressao, d.Fonte(TPapelTexto::SemMarca, 6));
    // With a blank Sistema the credit line is still drawn, but empty.
    const QString credito =
        fpDAMDFe.Sistema.trimmed().isEmpty() ? QString() : QStringLiteral("Desenvolvido por ") + fpDAMDFe.Sistema;
    d.Texto(4, 103, w - 8, 11, credito, d.Fonte(TPapelTexto::SemMarca, 6), ReportHAlign::Right);
}
