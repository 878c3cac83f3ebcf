#pragma once

#include "core/umstMaster.h"
#include "platform/report/ReportCallbackPipeline.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

class QGridLayout;
class QPushButton;
class Report;

// The base of the report windows (`TrelOrcamentos` ...): a TmstMaster (Enter
// moves on, Esc closes, frees itself) with a grid of filter groups, the
// button "Visualizar" and the status bar at the bottom.
//
// A window derives from it, places its filters (FiltrosRelatorio.h) with
// Colocar, declares its reports (one `Report` member per layout, built with
// RelatorioLista, LayoutsRelatorio.h) and implements btnVisualizarClick:
// collect the filters, build the statement in the data layer
// (data/relatorios), open the query, set the texts, Visualizar(report).
//
//   class TrelPedidos : public TmstRelatorio {
//   public:
//       explicit TrelPedidos(QWidget *parent = nullptr)
//           : TmstRelatorio("relPedidos", "Relatório de Pedidos de Venda", parent)
//       {
//           periodo = new FiltroPeriodo(ClientArea());
//           Colocar(periodo, 0, 0);
//           ...
//       }
//       void btnVisualizarClick() override;
//   };
//
// The texts of the last run (TX_TITULO, TX_PERIODO and the window's
// extras) are answered by the configuration pipeline `pplConfiguracao`,
// which the layouts read as the pipeline "Configuracao"; any other name
// prints nothing.
//
// While a run goes on (btnVisualizarClick through the button or
// Executar), the window cannot be closed: Esc and the title bar ask the run
// to stop instead; loops of the run call Passo(), which lets the message
// loop work and ends the run quietly (Abort) once stopping was asked.
class TmstRelatorio : public TmstMaster {
    Q_OBJECT
public:
    TmstRelatorio(const QString &name, const QString &titulo, QWidget *parent = nullptr);
    ~TmstRelatorio() override;

    static inline const QString PipelineConfiguracao = QStringLiteral("Configuracao");

    QPushButton *btnVisualizar;
    ReportCallbackPipeline pplConfiguracao;

    // The button's handler: the window's report run.
    virtual void btnVisualizarClick() = 0;
    // Runs btnVisualizarClick as the button does (errors and Abort handled);
    // false when the run did not finish.
    bool Executar();
    bool Executando() const { return m_executando; }
    // Asks the running report to stop (as Esc does while it runs).
    void Parar() { m_parar = true; }

    // The configuration pipeline's answer for a field name.
    QVariant pplConfiguracaoGetFieldValue(const QString &fieldName) const;
    void DefinirTexto(const QString &campo, const QString &texto);
    QString Texto(const QString &campo) const { return m_textos.value(campo); }

    void FormCloseQuery(bool &canClose) override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

protected:
    // The grid of filter groups inside ClientArea().
    void Colocar(QWidget *grupo, int linha, int coluna, int linhas = 1, int colunas = 1);
    // Declares the extra fields that the configuration pipeline answers.
    void DeclararTextos(const QStringList &extras);
    // Shows the report through the system's preview, with the layout kept
    // under the report's name (the first run keeps the built-in one there).
    void Visualizar(Report &relatorio);
    // The same for a report over one query: the query is opened first and
    // closed afterwards (also when the preview fails).
    void Visualizar(Report &relatorio, class Dataset &dados);
    // Shows the report with its built-in layout, the stored layouts left alone.
    void VisualizarEmbutido(Report &relatorio);
    // One step of a long loop: the message loop runs (at the run's first step,
    // then every IntervaloPassos ms), and a stop asked ends the run.
    void Passo();
    // A step with a status to show: the status bar takes the latest one at
    // each turn of the message loop (a label set at every step between two
    // turns would lay itself out each time and show no more).
    void Passo(const QString &status);
    // Gives the report this window's configuration pipeline.
    void LigarConfiguracao(Report &relatorio);

private:
    QGridLayout *m_grade;
    QHash<QString, QString> m_textos;
    bool m_executando = false;
    bool m_parar = false;
    static constexpr int IntervaloPassos = 20; // ms between two turns of the message loop
    QElapsedTimer m_ultimoPasso;
    QString m_statusPasso; // the status of the steps since the last turn; null when shown
};
