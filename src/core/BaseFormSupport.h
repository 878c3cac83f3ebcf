#pragma once

#include "platform/ui/DBNavigator.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Dataset;
class Form;
class QPushButton;
class QVBoxLayout;
class StatusBar;

// Routines shared by the base windows.

// The users dataset's open: "TX_NOME - DT_ATUALIZACAO" of the record's last
// editor (TX_NOME cut to `nameLength` characters and trimmed when
// nameLength > 0), or the record's DT_ATUALIZACAO alone when the editor is
// not found (a deleted user). Moves the users dataset to that editor.
// Nothing when the users dataset is closed or the record has no
// ID_USUARIO and DT_ATUALIZACAO.
std::optional<QString> LastEditorText(Dataset &record, Dataset &users, int nameLength = 0);

// "Registros: " and the record count as "#,##0".
QString RecordCountText(const Dataset &record);

// Commits the default transaction and reads its datasets again.
void CommitDefaultTransaction();

// The quality-system identification of the window captioned `caption`
// (TX_IDENTIFICACAO of the QLT_IDENTIFICACOES row whose TX_FORMULARIO is the
// caption), read afresh; nothing when there is no such row or no system
// data module. The status bars of the windows show it when activated.
std::optional<QString> QualityIdentification(const QString &caption);

// What became of a delete: done, declined by the user at the question, or
// refused (by the database, an event or a rule; the user has been told).
enum class DeleteResult { Deleted, Cancelled, Refused };

// How a window deletes its record: by default the current row alone; a
// window whose record owns detail rows declares them, in the order they are
// deleted, with its question and refusal texts:
//
//   SetDeleteCascade({QStringLiteral("Todos dados desse CLIENTE serão apagados. Confirma?"),
//                     {&tblClientesContatos, &tblClientesReferencias},
//                     QStringLiteral("Este CLIENTE está sendo referenciado no sistema e não pode ser apagado")});
//
// The details' rows (each detail showing the record's rows) and then the
// record are deleted in one transaction: when the database refuses any of
// them, nothing is deleted, every dataset shows what the database holds,
// and the refusal text is the one message the user sees.
struct DeleteCascade {
    QString question = QStringLiteral("Deseja apagar este registro?");
    std::vector<Dataset *> details;
    QString refusal;
};

// Asks the question; on Yes deletes as declared.
DeleteResult DeleteAfterQuestion(Dataset &record, const DeleteCascade &cascade);
// The same on the data source's dataset; nothing to delete (closed, empty)
// counts as declined.
DeleteResult DeleteAfterQuestion(DataSource *source, const DeleteCascade &cascade);
// The current row alone, with the base question and `refusal`.
DeleteResult DeleteAfterQuestion(Dataset &record, const QString &refusal);

// The parts every base window builds alike.

// Names the window, gives it its caption and title-bar buttons, frees it on
// close and records it as the window created last; returns its main layout
// (top to bottom, `margin` pixels from the window's sides and top).
QVBoxLayout *SetUpBaseForm(Form &form, const QString &name, const QString &caption, Qt::WindowFlags titleBar,
                           int margin);

// The window's `dtsDB`, running `onDataChange` on every data change.
DataSource *NewDataSource(Form &form, std::function<void()> onDataChange);

// The window's `navPrincipal` on `dtsDB`, with its buttons in order, each
// with the base windows' name and caption (`btnPrimeiro` "Primeiro",
// `btnAnterior` "Anterior", `btnProximo` "Próximo", `btnUltimo` "Último",
// `btnNovo` "Adicionar", `btnModificar` "Modificar", `btnConfirmar`
// "Confirmar", `btnCancelar` "Cancelar", `btnApagar` "Apagar",
// `btnAtualizar` "Atualizar"), kept in the window's member and given its
// handler.
struct NavigatorButton {
    DBNavigator::Button kind;
    QPushButton *&member;
    std::function<void()> handler;
};
DBNavigator *NewNavigator(QWidget *parent, DataSource *source, const std::vector<NavigatorButton> &buttons);

// The window's `stbStatus` with panels of these widths (0: sharing the rest).
StatusBar *NewStatusBar(QWidget *parent, const QList<int> &widths);

// Gives the focus to the first control of `area`, in reading order, that
// takes typing (shown, enabled, reached by Tab, not a push button nor a
// read-only edit); whether there was one.
bool FocusFirstField(QWidget *area);
