/*
 * Exports the clients to an Excel sheet or a CSV file, as a list of e-mails or as the full
 * register. The filters come from the clients window when it is open. The export query runs on the
 * system database and is closed before the window closes.
 */
#include "forms/registrations/ufrmExportarClientes.h"

#include "core/udtmSistema.h"
#include "data/comercial/ConsultasClientes.h"
#include "data/comum/ExportarPlanilha.h"
#include "core/JanelasCadastro.h"
#include "forms/registrations/ucadClientes.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DialogService.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmExportarClientes::TfrmExportarClientes(QWidget *owner)
    : TmstMaster(u"frmExportarClientes"_s, owner)
{
    setWindowTitle(u"Exportar Cadastro Excel"_s);
    QWidget *area = ClientArea();
    const auto radio = [](QGroupBox *grupo, const QString &nome, const QString &texto) {
        auto *botao = new QRadioButton(texto, grupo);
        botao->setObjectName(nome);
        grupo->layout()->addWidget(botao);
        return botao;
    };
    QGroupBox *formato = NovoGrupo(area, u"rgpFormato"_s, u" Formato "_s);
    new QVBoxLayout(formato);
    rbExcel = radio(formato, u"rbExcel"_s, u"Excel"_s);
    rbCsvVirgula = radio(formato, u"rbCsvVirgula"_s, u"CSV (,)"_s);
    rbCsvPontoVirgula = radio(formato, u"rbCsvPontoVirgula"_s, u"CSV (;)"_s);
    rbExcel->setChecked(true);
    QGroupBox *tipo = NovoGrupo(area, u"rgpTipo"_s, u" Tipo "_s);
    new QVBoxLayout(tipo);
    rbEmails = radio(tipo, u"rbEmails"_s, u"Lista de E-Mails"_s);
    rbCompleto = radio(tipo, u"rbCompleto"_s, u"Cadastro Completo"_s);
    rbEmails->setChecked(true);
    btnExportar = NovoBotao(area, u"btnExportar"_s, u"Exportar"_s);
    OnClick(btnExportar, [this] { btnExportarClick(); });
    auto *layout = new QVBoxLayout(area);
    layout->addWidget(formato);
    layout->addWidget(tipo);
    layout->addLayout(LinhaBotoes({btnExportar}));
    resize(320, 300);
}

void TfrmExportarClientes::btnExportarClick()
{
    FiltrosClientes filtros;
    // With the clients window open, its filters are read and a failed read cancels the export.
    // With no clients window, the default filters are used.
    if (TcadClientes *clientes = TcadClientes::Instancia(); clientes && !clientes->LerFiltros(filtros))
        return;
    const bool excel = rbExcel->isChecked();
    // The save dialog offers only the extension of the chosen format.
    const QString arquivo = excel ? Dialogs().SaveFileName(u"Exportar"_s, u"Planilha Excel (*.xlsx)"_s, u"xlsx"_s,
                                                           QString())
                                  : Dialogs().SaveFileName(u"Exportar"_s, u"Arquivo CSV (*.csv)"_s, u"csv"_s, QString());
    // An empty file name means the dialog was cancelled, and nothing is exported.
    if (arquivo.isEmpty())
        return;
    WaitCursor ampulheta;
    // The query is local to this call and runs on the system database connection.
    Query exportacao(dtmSistema()->IBODatabase);
    // rbCompleto chooses the full register; otherwise the e-mail list is exported.
    AbrirExportacaoClientes(exportacao, filtros, rbCompleto->isChecked());
    if (excel)
        ExportarXlsx(exportacao, arquivo);
    else
        ExportarCsv(exportacao, arquivo, rbCsvVirgula->isChecked() ? u',' : u';');
    exportacao.Close();
    // The window closes only after a completed export; each early return above leaves it open.
    close();
}
