#pragma once

#include "core/BaseFormSupport.h"
#include "platform/ui/Form.h"

class DBGrid;
class DBNavigator;
class DataSource;
class QGroupBox;
class QPushButton;
class StatusBar;

// Base of the editable grid lists of code tables (caption "Lista"). A list
// points `dtsDB` at its dataset and defines the columns of `grdLista`:
//
//   class TcadUnidades : public TmstLista {
//   public:
//       explicit TcadUnidades(QWidget *parent = nullptr) : TmstLista(QStringLiteral("cadUnidades"), parent)
//       {
//           setWindowTitle(QStringLiteral("Unidades"));
//           dtsDB->SetDataSet(&dtmOvani()->tblUnidades);
//           grdLista->AddColumn(QStringLiteral("TX_UNIDADE"), 10, QStringLiteral("Unidade"));
//       }
//   };
//
// The base records its name, commits and refreshes the default transaction
// when activated, refuses to close while a row is pending, asks before a
// delete (and says when the database refuses it), and shows the record
// count and the last editor of the current row.
class TmstLista : public Form {
    Q_OBJECT
public:
    explicit TmstLista(const QString &name, QWidget *parent = nullptr);
    ~TmstLista() override;

    QGroupBox *grpLista;
    DBGrid *grdLista;
    DBNavigator *navPrincipal;
    QPushButton *btnPrimeiro;
    QPushButton *btnUltimo;
    QPushButton *btnNovo;
    QPushButton *btnModificar;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
    QPushButton *btnApagar;
    QPushButton *btnAtualizar;
    StatusBar *stbStatus;
    DataSource *dtsDB;

    // Opens wide enough to show every column of the list (as far as the
    // screen allows).
    void FormShow() override;
    void FormActivate() override;
    // Insert adds a row as "Adicionar" does, wherever the focus is.
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose() override;

    // The navigator's handlers, run before its action (Abort() cancels it).
    virtual void btnPrimeiroClick() {}
    virtual void btnUltimoClick() {}
    virtual void btnNovoClick() {}
    virtual void btnModificarClick() {}
    virtual void btnConfirmarClick() {}
    virtual void btnCancelarClick() {}
    virtual void btnApagarClick();
    virtual void btnAtualizarClick();
    virtual void dtsDBDataChange();

    static QString PendingChangesText();
    static QString DeleteRefusedText();

    // What "Apagar" deletes: the current row alone (the base question and
    // DeleteRefusedText), unless the window declares its detail rows and
    // texts here (see DeleteCascade).
    void SetDeleteCascade(DeleteCascade cascade) { m_deleteCascade = std::move(cascade); }
    // The delete of "Apagar", as declared; a handler that replaces
    // btnApagarClick calls it and learns what became of the record.
    DeleteResult DeleteRecord();

private:
    bool editing() const;
    DeleteCascade m_deleteCascade;
};
