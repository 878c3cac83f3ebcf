#pragma once

#include "core/FiltrosRelatorio.h"
#include "core/umstMaster.h"
#include "platform/report/ReportCallbackPipeline.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <typeindex>
#include <vector>

class QGridLayout;
class QPushButton;
class Report;

// The base of the report windows (`TrelOrcamentos` ...): a TmstMaster (Enter
// moves on, Esc closes, frees itself) with a grid of filter groups, the
// button "Visualizar" and the status bar at the bottom.
//
// A window derives from it, places its filters (FiltrosRelatorio.h) with
// Colocar, declares which member of its filter struct each filter fills
// (Preencher), declares its reports (one `Report` member per layout, built
// with RelatorioLista, LayoutsRelatorio.h) and implements
// btnVisualizarClick: read the struct (LerFiltro), build the statement in
// the data layer (data/relatorios), open the query, set the texts,
// Visualizar(report).
//
//   class TrelPedidos : public TmstRelatorio {
//   public:
//       explicit TrelPedidos(QWidget *parent = nullptr)
//           : TmstRelatorio("relPedidos", "Relatório de Pedidos de Venda", parent)
//       {
//           periodo = new FiltroPeriodo(ClientArea());
//           Colocar(periodo, 0, 0);
//           Preencher(&FiltroPedidos::inicio, &FiltroPedidos::fim, periodo);
//           ...
//       }
//       void btnVisualizarClick() override
//       {
//           const auto filtro = LerFiltro<FiltroPedidos>();
//           ...
//       }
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

    // The filters declared with the member of the filter struct `S` each
    // fills. A run reads them in the order declared (so a list with nothing
    // ticked refuses the run before the lists declared after it are read);
    // a member whose filter is not in use keeps the struct's default.
    //
    // The period: its start and end (null when a picker is empty).
    template <class S>
    void Preencher(QDate S::*inicio, QDate S::*fim, const FiltroPeriodo *periodo)
    {
        Preencher<S>([=](S &filtro) {
            filtro.*inicio = periodo->Inicio();
            filtro.*fim = periodo->Fim();
        });
    }
    // A pair in use: the chosen record's key, or its field `campo`.
    template <class S, class T>
    void Preencher(T S::*membro, const FiltroPar *par, const QString &campo = {})
    {
        Preencher<S>([=](S &filtro) {
            if (par->Ativo())
                filtro.*membro = qvariant_cast<T>(campo.isEmpty() ? par->Id() : par->Valor(campo));
        });
    }
    // A required choice: the chosen record's key (the window refuses a run
    // without one first).
    template <class S, class T>
    void Preencher(T S::*membro, const FiltroEscolha *escolha)
    {
        Preencher<S>([=](S &filtro) { filtro.*membro = qvariant_cast<T>(escolha->Id()); });
    }
    // A pair of fixed items in use: the chosen item's code.
    template <class S, class T>
    void Preencher(T S::*membro, const FiltroItens *itens)
    {
        Preencher<S>([=](S &filtro) {
            if (itens->Ativo())
                filtro.*membro = itens->Codigo();
        });
    }
    // A typed text in use: the text.
    template <class S>
    void Preencher(QString S::*membro, const FiltroTexto *texto)
    {
        Preencher<S>([=](S &filtro) {
            if (texto->Ativo())
                filtro.*membro = texto->Texto();
        });
    }
    // A multi-selection in use: the values of `campo` of the ticked records.
    template <class S, class T>
    void Preencher(T S::*membro, const FiltroMultiplo *lista, const QString &campo)
    {
        Preencher<S>([=](S &filtro) {
            if (lista->Ativo())
                filtro.*membro = lista->Marcados(campo);
        });
    }
    // A box: ticked or not.
    template <class S>
    void Preencher(bool S::*membro, const QCheckBox *caixa)
    {
        Preencher<S>([=](S &filtro) { filtro.*membro = caixa->isChecked(); });
    }
    // An option group: a yes/no member is the second option chosen; an
    // enumeration takes the option's index as its value.
    template <class S, class T>
    void Preencher(T S::*membro, const DBRadioGroup *opcoes)
    {
        Preencher<S>([=](S &filtro) {
            if constexpr (std::is_same_v<T, bool>)
                filtro.*membro = opcoes->ItemIndex() == 1;
            else
                filtro.*membro = T(opcoes->ItemIndex());
        });
    }
    // Any other reading, in its place in the order.
    template <class S>
    void Preencher(std::function<void(S &filtro)> leitura)
    {
        m_leituras.push_back({std::type_index(typeid(S)), [leitura](void *filtro) { leitura(*static_cast<S *>(filtro)); }});
    }

    // Fills `filtro` with every filter declared for `S`. A struct that
    // derives from another (the item reports') is read once per level:
    // LerFiltro<FiltroItensDocumento>(filtro) and then its own.
    template <class S>
    void LerFiltro(S &filtro) const
    {
        for (const auto &leitura : m_leituras)
            if (leitura.tipo == std::type_index(typeid(S)))
                leitura.ler(&filtro);
    }
    template <class S>
    S LerFiltro() const
    {
        S filtro;
        LerFiltro(filtro);
        return filtro;
    }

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
    struct LeituraFiltro {
        std::type_index tipo;
        std::function<void(void *filtro)> ler;
    };

    QGridLayout *m_grade;
    std::vector<LeituraFiltro> m_leituras;
    QHash<QString, QString> m_textos;
    bool m_executando = false;
    bool m_parar = false;
    static constexpr int IntervaloPassos = 20; // ms between two turns of the message loop
    QElapsedTimer m_ultimoPasso;
    QString m_statusPasso; // the status of the steps since the last turn; null when shown
};
