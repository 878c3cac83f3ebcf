#pragma once

#include "platform/report/ReportLayout.h"
#include "platform/ui/Form.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class Report;
class ReportLayoutStore;
class ReportPreviewWidget;
struct ReportProperty;

// "Editar Relatório": edits a report's layout on a copy. The tree shows the
// page, the body section with its bands, groups and sub-reports, and each
// band's items; the properties of the part chosen in the tree are edited
// beside it, and the page on the right is the report generated again with
// every change. Items, bands and groups are added and removed from the
// buttons above the tree. "Salvar" keeps the layout under the report's name
// (the row of SIS_RELATORIOS of that name) and gives it to the report;
// "Cancelar" leaves both as they were.
class TfrmEditarRelatorio : public Form {
    Q_OBJECT

public:
    TfrmEditarRelatorio(Report &relatorio, ReportLayoutStore &layouts, QWidget *parent = nullptr);
    ~TfrmEditarRelatorio() override;

    QTreeWidget *tvwRelatorio;
    QWidget *pnlPropriedades;
    ReportPreviewWidget *ppPagina;
    QLabel *lblAvisos;
    QComboBox *cbxTipoItem;
    QPushButton *btnAdicionarItem;
    QComboBox *cbxTipoFaixa;
    QPushButton *btnAdicionarFaixa;
    QPushButton *btnExcluir;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;
    // Gathers quick changes (typing) into one new generation of the page.
    QTimer *tmrAtualizar;

    // The layout being edited.
    ReportLayout &Layout() { return m_layout; }

    // Selects the tree entry of a band, group or item by its name ("Página"
    // for the page); false when there is none.
    bool Selecionar(const QString &nome);
    // Generates the page preview from the layout as it is now.
    void AtualizarPagina();

    void btnAdicionarItemClick();
    void btnAdicionarFaixaClick();
    void btnExcluirClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void tvwRelatorioChange();

private:
    enum class Parte { Pagina, Secao, Grupo, Faixa, Item };
    struct No {
        Parte parte;
        void *objeto;
    };

    void montarArvore(const void *selecionar = nullptr);
    QTreeWidgetItem *adicionarNo(QTreeWidgetItem *pai, const QString &texto, Parte parte, void *objeto);
    void adicionarFaixas(QTreeWidgetItem *pai, const ReportBands &faixas);
    void adicionarSecao(QTreeWidgetItem *pai, ReportSection &secao, const QString &texto);
    static No noDe(const QTreeWidgetItem *item);
    // The nearest entry of that kind at or above `item`.
    static QTreeWidgetItem *acima(QTreeWidgetItem *item, Parte parte);
    static QString textoNo(Parte parte, const void *objeto);

    void mostrarPropriedades();
    QWidget *editorDe(const ReportProperty &propriedade, int indice);
    void alterar(int indice, const QVariant &valor);
    void alterado();

    Report &m_relatorio;
    ReportLayoutStore &m_layouts;
    ReportLayout m_layout;
    std::vector<ReportProperty> m_propriedades;
    QFormLayout *m_formulario;
    bool m_mostrando = false;
};
