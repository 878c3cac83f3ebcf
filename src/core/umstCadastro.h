#pragma once

#include "core/BaseFormSupport.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"

#include <QPointer>

class DBNavigator;
class DataSource;
class Dataset;
class IncrementalSearch;
class QGroupBox;
class QPushButton;
class StatusBar;

// Base of the record windows (caption "Cadastro"): the page "&Cadastro"
// (TabSheet1) for the record's fields, the page "&Procurar" (TabSheet2)
// with an incremental search on TX_NOME and its grid, the ten-button
// navigator, a container GroupBox1 above the pages, and a five-panel status
// bar (panel 0 the record count, 1 the last editor, 4 the quality-system
// identification). A record window points `dtsDB` at its dataset and fills
// the pages:
//
//   class TcadClientes : public TmstCadastro {
//   public:
//       explicit TcadClientes(QWidget *parent = nullptr) : TmstCadastro(QStringLiteral("cadClientes"), parent)
//       {
//           setWindowTitle(QStringLiteral("Clientes"));
//           dtsDB->SetDataSet(&dtmQuistavell()->tblClientes);
//           auto *edtNome = new DBEdit(TabSheet1);
//           edtNome->setObjectName(QStringLiteral("edtNome"));
//           edtNome->Bind(dtsDB, QStringLiteral("TX_NOME"));
//           ...
//       }
//       void btnNovoClick() override { TmstCadastro::btnNovoClick(); ... }
//   };
//
// The base guards pending changes (moves, new record, delete, refresh and
// close are refused while a record is being edited), asks before cancelling
// and deleting, moves the focus on before posting, commits and refreshes
// the default transaction when activated and closed, and unfilters the
// dataset when it closes.
class TmstCadastro : public Form {
    Q_OBJECT
public:
    explicit TmstCadastro(const QString &name, QWidget *parent = nullptr);
    ~TmstCadastro() override;

    PageControl *pcClientes;
    TabSheet *TabSheet1;
    TabSheet *TabSheet2;
    IncrementalSearch *edtProcurar;
    DBGrid *grdProcurar;
    DBNavigator *navPrincipal;
    QPushButton *btnPrimeiro;
    QPushButton *btnAnterior;
    QPushButton *btnProximo;
    QPushButton *btnUltimo;
    QPushButton *btnNovo;
    QPushButton *btnModificar;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
    QPushButton *btnApagar;
    QPushButton *btnAtualizar;
    StatusBar *stbStatus;
    QGroupBox *GroupBox1;
    DataSource *dtsDB;
    // The page shown when the window opens (the first one when none): a
    // window that opens a registration to pick a row names its "Selecionar".
    TabSheet *PaginaInicial = nullptr;

    void FormShow() override;
    void FormActivate() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose() override;

    // The navigator's handlers, run before its action (Abort() cancels it).
    virtual void btnPrimeiroClick();
    virtual void btnAnteriorClick();
    virtual void btnProximoClick();
    virtual void btnUltimoClick();
    virtual void btnNovoClick();
    virtual void btnModificarClick() {}
    virtual void btnConfirmarClick();
    virtual void btnCancelarClick();
    virtual void btnApagarClick();
    virtual void btnAtualizarClick();
    virtual void TabSheet2Show();
    virtual void dtsDBDataChange();

    static QString PendingChangesText();
    static QString DeleteRefusedText();

    // The columns of the "&Procurar" grid and the field its search box
    // looks in (TX_NOME, titled "Nome", unless the window sets others):
    //   SetSearchColumns({{"CD_PRODUTO", 10, "Código"}, {"TX_DESCRICAO", 60, "Descrição"}}, "TX_DESCRICAO");
    void SetSearchColumns(const std::vector<DBGrid::Column> &columns, const QString &searchField);

    // What "Apagar" deletes: the current row alone (the base question and
    // DeleteRefusedText), unless the window declares its detail rows and
    // texts here (see DeleteCascade).
    void SetDeleteCascade(DeleteCascade cascade) { m_deleteCascade = std::move(cascade); }
    // The base question and refusal, the record deleted with these detail rows.
    void SetDeleteDetails(std::vector<Dataset *> details) { m_deleteCascade.details = std::move(details); }
    // The delete of "Apagar", as declared; a handler that replaces
    // btnApagarClick calls it and learns what became of the record.
    DeleteResult DeleteRecord();

    // The controls that take input only while a record is being added or
    // modified (the header, the editing pages): enabled exactly while the
    // record is being edited, whatever started or ended the editing.
    void SetEditingControls(const QList<QWidget *> &controls);
    // Last in a window's constructor: the window shows the rows of `records`,
    // the record's display showing or hiding the controls made before.
    void ShowRecords(Dataset &records);

protected:
    // Editing: the data source's dataset is in edit or insert state.
    bool Editing() const;
    // While editing: the pending-changes box, then a silent abort.
    void RefuseWhileEditing();

private:
    void enableEditingControls();
    // The datasets of the window's other grids and data sources (its
    // details) that are in edit or insert.
    std::vector<Dataset *> detailsEditing() const;

    DeleteCascade m_deleteCascade;
    QList<QPointer<QWidget>> m_editingControls;
};
