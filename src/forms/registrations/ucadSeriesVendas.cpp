/*
 * List window over tblSeries, opened together with tblConfiguracao, showing series, name, an NF-e
 * check column and the situation. On every show, FormShow sets whether "Detalhes" is visible from
 * the settings. The button opens the series editor modally for the current row through
 * DetalharLinha.
 */
#include "forms/registrations/ucadSeriesVendas.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "forms/registrations/ucadSeriesVendasEditar.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

TcadSeriesVendas::TcadSeriesVendas(QWidget *owner)
    : TmstLista(u"cadSeriesVendas"_s, owner)
{
    setWindowTitle(u"Séries de Notas de Venda"_s);
    TdtmOvani *ovani = dtmOvani();
    MostrarCadastro(dtsDB, ovani->tblSeries, {&ovani->tblConfiguracao});
    grdLista->AddColumn(u"CD_SERIE"_s, 10, u"Série"_s);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 70, u"Nome"_s);
    // Only "S" counts as an NF-e series: a check box, never free text.
    ColunasMarcadas(grdLista, {{u"TP_NFE"_s, u"NFe"_s}});
    ColunaSituacao(grdLista);

    btnDetalhes = BotaoDaLista(this, u"btnDetalhes"_s, u"Detalhes"_s, [this] { btnDetalhesClick(); });
    resize(760, 440);
}

void TcadSeriesVendas::FormShow()
{
    TmstLista::FormShow();
    // Re-read on every show, so a settings change takes effect the next time the window is shown.
    // Any value other than exactly "S" hides the button.
    btnDetalhes->setVisible(dtmOvani()->tblConfiguracao.FieldByName(u"TP_MULTI_EMPRESA"_s).AsString() == u"S");
}

void TcadSeriesVendas::btnDetalhesClick()
{
    DetalharLinha(dtmOvani()->tblSeries, dtsDB, [this] { (new TcadSeriesVendasEditar(this))->ShowModal(); });
}
