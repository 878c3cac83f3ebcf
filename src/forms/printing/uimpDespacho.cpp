/*
 * Two marking windows over the sales table, one for dispatch minutes and one for address labels,
 * each given its own mark field and filter through TmstMarcacao. Both share the grid columns and
 * an unmark-all that sets their mark field to 'N'. The minute window previews a dataset pipeline
 * that reads qryMinuta directly. The label window first copies each marked sale into a table
 * pipeline, one row per volume, and empties it again after the preview.
 */
#include "forms/printing/uimpDespacho.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/comum/MarcacaoLinhas.h"
#include "data/relatorios/ConsultasDespacho.h"
#include "forms/printing/LayoutsDespacho.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"

#include <QPushButton>

namespace {

// The grid of both windows: the marked sales.
void colunasVendasDespacho(TmstMarcacao &janela)
{
    janela.grdDados->SetColumns({{QStringLiteral("CD_VENDA"), 12, QStringLiteral("Nº Documento"), true},
                                 {QStringLiteral("DT_VENDA"), 12, QStringLiteral("Data da Venda"), true},
                                 {QStringLiteral("TX_CLIENTE"), 40, QStringLiteral("Cliente"), true}});
    janela.btnVisualizar->setText(QStringLiteral("&Visualizar"));
}

// Every sale marked for the printout (`campoMarca` 'S') gets 'N', all or nothing.
void desmarcarVendasDespacho(Dataset &vendas, const QString &campoMarca)
{
    // Keyed by ID_VENDA; the mark field is the only thing that differs between the two windows.
    MarcarTodasAsLinhas(dtmSistema()->IBODatabase, vendas, {QStringLiteral("ID_VENDA"), campoMarca, QStringLiteral("N"), {}, {}});
}

// Column order of the label pipeline: MontarEtiquetas appends its 18 values in exactly this order,
// so adding or moving a field means changing both places.
const QStringList CamposEtiquetaDespacho = {
    QStringLiteral("CD_VENDA"),   QStringLiteral("DT_VENDA"),       QStringLiteral("NR_VOLUME"),
    QStringLiteral("NR_VOLUME_TOTAL"), QStringLiteral("ID_CLIENTE"), QStringLiteral("CD_CLIENTE"),
    QStringLiteral("TX_CLIENTE"), QStringLiteral("TX_ENDERECO"),    QStringLiteral("NR_NUMERO"),
    QStringLiteral("TX_COMPLEMENTO"), QStringLiteral("TX_REFERENCIA"), QStringLiteral("TX_BAIRRO"),
    QStringLiteral("TX_CIDADE"),  QStringLiteral("TX_ESTADO"),      QStringLiteral("TX_CEP"),
    QStringLiteral("TX_TRANSPORTADORA"), QStringLiteral("TX_ENDERECO_COMPLETO"), QStringLiteral("TX_VOLUME"),
};

}  // namespace

TimpMinutaDespacho::TimpMinutaDespacho(QWidget *parent)
    : TmstMarcacao(QStringLiteral("impMinutaDespacho"), QStringLiteral("Impressão de Minuta para Despacho"),
                   dtmOvani()->tblVendas, QStringLiteral("ID_VENDA"), QStringLiteral("TP_IMPRESSAO_MINUTA"),
                   QStringLiteral("TP_IMPRESSAO_MINUTA = 'S'"), parent),
      qryMinuta(dtmSistema()->IBODatabase)
{
    Colocar(grdDados, 0, 0);
    Colocar(btnDesmarcarTodos, 1, 0);
    colunasVendasDespacho(*this);
    LayoutsDespacho::Minuta(repMinuta);
    // The pipeline reads qryMinuta itself, so btnVisualizarClick only has to set the statement
    // before the preview.
    repMinuta.setPipeline(QStringLiteral("Minuta"), &pplMinuta);
}

TimpMinutaDespacho::~TimpMinutaDespacho() = default;

void TimpMinutaDespacho::DesmarcarTodos()
{
    desmarcarVendasDespacho(Dados(), QStringLiteral("TP_IMPRESSAO_MINUTA"));
}

void TimpMinutaDespacho::btnVisualizarClick()
{
    SqlMinutaDespacho().Aplicar(qryMinuta);
    Visualizar(repMinuta, qryMinuta);
}

TimpEtiquetasDespacho::TimpEtiquetasDespacho(QWidget *parent)
    : TmstMarcacao(QStringLiteral("impEtiquetasDespacho"), QStringLiteral("Impressão de Etiquetas para Despacho"),
                   dtmOvani()->tblVendas, QStringLiteral("ID_VENDA"), QStringLiteral("TP_IMPRESSAO_ETIQUETA"),
                   QStringLiteral("TP_IMPRESSAO_ETIQUETA = 'S'"), parent),
      qryVendas(dtmSistema()->IBODatabase),
      pplEtiquetas(CamposEtiquetaDespacho)
{
    Colocar(grdDados, 0, 0);
    Colocar(btnDesmarcarTodos, 1, 0);
    colunasVendasDespacho(*this);
    LayoutsDespacho::Etiquetas(repEtiquetas);
    repEtiquetas.setPipeline(QStringLiteral("Etiquetas"), &pplEtiquetas);
}

TimpEtiquetasDespacho::~TimpEtiquetasDespacho() = default;

void TimpEtiquetasDespacho::DesmarcarTodos()
{
    desmarcarVendasDespacho(Dados(), QStringLiteral("TP_IMPRESSAO_ETIQUETA"));
}

void TimpEtiquetasDespacho::MontarEtiquetas()
{
    // Emptied first so a second run does not add its labels to the first run's.
    pplEtiquetas.clear();
    SqlEtiquetasDespacho().Aplicar(qryVendas);
    qryVendas.Open();
    for (qryVendas.First(); !qryVendas.Eof(); qryVendas.Next()) {
        // A sale with zero or fewer volumes produces no label at all.
        const int volumes = qryVendas.FieldByName(QStringLiteral("NR_VOLUMES")).AsInteger();
        const auto valor = [this](const QString &campo) { return qryVendas.FieldByName(campo).Value(); };
        const auto texto = [this](const QString &campo) { return qryVendas.FieldByName(campo).AsString().trimmed(); };
        // TX_ENDERECO_COMPLETO is the street, then ", number" only when the number is positive,
        // then the complement after a space. "Rua A", 12 and "Fundos" give "Rua A, 12 Fundos";
        // number 0 and no complement give just "Rua A".
        QStringList endereco{texto(QStringLiteral("TX_ENDERECO"))};
        const int numero = qryVendas.FieldByName(QStringLiteral("NR_NUMERO")).AsInteger();
        if (numero > 0)
            endereco.last() += QStringLiteral(", ") + QString::number(numero);
        if (!texto(QStringLiteral("TX_COMPLEMENTO")).isEmpty())
            endereco << texto(QStringLiteral("TX_COMPLEMENTO"));
        // One row per volume repeats the sale and client data, with DT_VENDA cut to its date.
        // Volume 2 of 3 gets NR_VOLUME 2, NR_VOLUME_TOTAL 3 and "Volume 2 de 3".
        for (int volume = 1; volume <= volumes; ++volume) {
            pplEtiquetas.appendRow({valor(QStringLiteral("CD_VENDA")),
                                    qryVendas.FieldByName(QStringLiteral("DT_VENDA")).AsDateTime().date(),
                                    volume,
                                    volumes,
                                    valor(QStringLiteral("ID_CLIENTE")),
                                    valor(QStringLiteral("CD_CLIENTE")),
                                    valor(QStringLiteral("TX_CLIENTE")),
                                    valor(QStringLiteral("TX_ENDERECO")),
                                    valor(QStringLiteral("NR_NUMERO")),
                                    valor(QStringLiteral("TX_COMPLEMENTO")),
                                    valor(QStringLiteral("TX_REFERENCIA")),
                                    valor(QStringLiteral("TX_BAIRRO")),
                                    valor(QStringLiteral("TX_CIDADE")),
                                    valor(QStringLiteral("TX_ESTADO")),
                                    valor(QStringLiteral("TX_CEP")),
                                    valor(QStringLiteral("TX_TRANSPORTADORA")),
                                    endereco.join(u' '),
                                    QStringLiteral("Volume %1 de %2").arg(volume).arg(volumes)});
        }
    }
    qryVendas.Close();
}

void TimpEtiquetasDespacho::btnVisualizarClick()
{
    MontarEtiquetas();
    // No query is passed because the rows are already in pplEtiquetas; clearing them afterwards
    // leaves the table empty between runs.
    Visualizar(repEtiquetas);
    pplEtiquetas.clear();
}
