/*
 * Shared routines of the base windows: status-bar texts, deleting a record with its detail rows,
 * and building the parts every base window has. What needs the system data module goes through
 * baseFormServices() and does nothing, or returns nothing, when none is installed. The
 * DeleteAfterQuestion overloads all end in the Dataset form, which asks first and then deletes
 * details before the record. When the record is a Query this runs inside one transaction, and the
 * exceptions raised are turned into a DeleteResult.
 */
#include "core/BaseFormSupport.h"

#include "core/BaseFormServices.h"
#include "core/EncerrarPrograma.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Form.h"
#include "platform/ui/ReadingOrder.h"
#include "platform/ui/StatusBar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QString> LastEditorText(Dataset &record, Dataset &users, int nameLength)
{
    if (!users.Active() || !record.Active())
        return std::nullopt;
    Field *editor = record.FindField(QStringLiteral("ID_USUARIO"));
    Field *updated = record.FindField(QStringLiteral("DT_ATUALIZACAO"));
    if (!editor || !updated)
        return std::nullopt;
    const QString when = updated->AsString();
    // A null editor or a user not found gives the date alone; a successful Locate leaves the users
    // dataset on that user.
    if (editor->IsNull() || !users.Locate(QStringLiteral("ID_USUARIO"), editor->Value()))
        return when;
    QString name = users.FieldByName(QStringLiteral("TX_NOME")).AsString();
    // Trimming after the cut drops a space the cut exposed: "OPERADOR DE CAIXA" cut to 9 is
    // "OPERADOR ", shown as "OPERADOR".
    if (nameLength > 0)
        name = name.left(nameLength).trimmed();
    return name + QStringLiteral(" - ") + when;
}

QString RecordCountText(const Dataset &record)
{
    return QStringLiteral("Registros: ") + FormatFloat(QStringLiteral("#,##0"), record.RecordCount());
}

void CommitDefaultTransaction()
{
    if (BaseFormServices *services = baseFormServices())
        services->Conexao().CommitAndRefresh();
}

std::optional<QString> QualityIdentification(const QString &caption)
{
    BaseFormServices *services = baseFormServices();
    if (!services)
        return std::nullopt;
    Dataset &identifications = services->IdentificacaoISO();
    // Opened and closed on each call, so the text comes from the database each time; without a
    // matching row the result stays empty.
    identifications.Open();
    std::optional<QString> text;
    if (identifications.Locate(QStringLiteral("TX_FORMULARIO"), caption))
        text = identifications.FieldByName(QStringLiteral("TX_IDENTIFICACAO")).AsString();
    identifications.Close();
    return text;
}

namespace {

void deleteWithDetails(Dataset &record, const std::vector<Dataset *> &details)
{
    // Details go in the declared order and the record last, so rows that refer to the record are
    // gone before it is deleted.
    for (Dataset *detail : details) {
        detail->Open();
        // A refused row ends the cascade (the exception): never tried again.
        while (!detail->IsEmpty())
            detail->Delete();
    }
    record.Delete();
}

} // namespace

DeleteResult DeleteAfterQuestion(Dataset &record, const DeleteCascade &cascade)
{
    if (!Dialogs().Question(cascade.question))
        return DeleteResult::Cancelled;
    // Only a Query gives a connection for a transaction; any other dataset deletes directly, still
    // under the same exception handling.
    auto *query = dynamic_cast<Query *>(&record);
    try {
        if (!query) {
            deleteWithDetails(record, cascade.details);
            return DeleteResult::Deleted;
        }
        // Constructed before the scope, so it is destroyed after it and covers the whole
        // transaction, including the scope's end.
        Connection::CallerTellsRefusals quiet(query->connection());
        TransactionScope scope(query->connection());
        deleteWithDetails(record, cascade.details);
        scope.Commit();
        return DeleteResult::Deleted;
    } catch (const EProgramaEncerrado &) {
        // Ending the program goes up untouched and is never reported as a refusal.
        throw;
    } catch (const EAbort &) {
        return DeleteResult::Refused; // whoever aborted has said why
    } catch (const Exception &) {
        // Any other failure shows the cascade's refusal text as the user's one message.
        Dialogs().Warning(cascade.refusal);
        return DeleteResult::Refused;
    }
}

DeleteResult DeleteAfterQuestion(DataSource *source, const DeleteCascade &cascade)
{
    // A null source or a missing, closed or empty dataset returns Cancelled without asking.
    Dataset *dataset = source ? source->DataSet() : nullptr;
    if (!dataset || !dataset->Active() || dataset->IsEmpty())
        return DeleteResult::Cancelled;
    return DeleteAfterQuestion(*dataset, cascade);
}

DeleteResult DeleteAfterQuestion(Dataset &record, const QString &refusal)
{
    // Keeps the default question and has no details, so only the current row is deleted.
    DeleteCascade single;
    single.refusal = refusal;
    return DeleteAfterQuestion(record, single);
}

QVBoxLayout *SetUpBaseForm(Form &form, const QString &name, const QString &caption, Qt::WindowFlags titleBar,
                           int margin)
{
    form.setObjectName(name);
    form.setWindowTitle(caption);
    // The caller's flags are added to the dialog, title, system-menu and close-button hints.
    form.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                        | titleBar);
    form.SetFreeOnClose(true);
    if (BaseFormServices *services = baseFormServices())
        services->SetFormulario(name);
    auto *layout = new QVBoxLayout(&form);
    // The bottom edge takes no margin: a margin of 8 gives 8, 8, 8, 0, with 8 pixels between
    // parts.
    layout->setContentsMargins(margin, margin, margin, 0);
    layout->setSpacing(margin);
    return layout;
}

DataSource *NewDataSource(Form &form, std::function<void()> onDataChange)
{
    auto *source = new DataSource(&form);
    source->setObjectName(QStringLiteral("dtsDB"));
    source->OnDataChange = std::move(onDataChange);
    return source;
}

namespace {

struct ButtonText {
    const char16_t *name;
    const char16_t *caption;
};

ButtonText textOf(DBNavigator::Button kind)
{
    switch (kind) {
    case DBNavigator::First: return {u"btnPrimeiro", u"Primeiro"};
    case DBNavigator::Prior: return {u"btnAnterior", u"Anterior"};
    case DBNavigator::Next: return {u"btnProximo", u"Próximo"};
    case DBNavigator::Last: return {u"btnUltimo", u"Último"};
    case DBNavigator::Insert: return {u"btnNovo", u"Adicionar"};
    case DBNavigator::Edit: return {u"btnModificar", u"Modificar"};
    case DBNavigator::Post: return {u"btnConfirmar", u"Confirmar"};
    case DBNavigator::Cancel: return {u"btnCancelar", u"Cancelar"};
    case DBNavigator::Delete: return {u"btnApagar", u"Apagar"};
    case DBNavigator::Refresh: return {u"btnAtualizar", u"Atualizar"};
    }
    // A kind outside the switch gets an empty name and caption.
    return {u"", u""};
}

} // namespace

DBNavigator *NewNavigator(QWidget *parent, DataSource *source, const std::vector<NavigatorButton> &buttons)
{
    auto *navigator = new DBNavigator(parent);
    navigator->setObjectName(QStringLiteral("navPrincipal"));
    navigator->SetDataSource(source);
    for (const NavigatorButton &button : buttons) {
        ButtonText text = textOf(button.kind);
        // `member` refers to the window's own field, so after this loop that field points at the
        // navigator's button.
        button.member = navigator->AddButton(button.kind, QString::fromUtf16(text.name),
                                             QString::fromUtf16(text.caption));
        navigator->SetHandler(button.kind, button.handler);
    }
    return navigator;
}

StatusBar *NewStatusBar(QWidget *parent, const QList<int> &widths)
{
    auto *status = new StatusBar(parent);
    status->setObjectName(QStringLiteral("stbStatus"));
    status->SetPanelCount(int(widths.size()));
    for (int i = 0; i < widths.size(); ++i)
        status->SetPanelWidth(i, widths[i]);
    // An empty width list leaves no panels and makes the bar a single simple panel.
    status->SetSimplePanel(widths.isEmpty());
    return status;
}

bool FocusFirstField(QWidget *area)
{
    // A hidden or disabled area returns false without moving the focus.
    if (!area || !area->isVisible() || !area->isEnabled())
        return false;
    // The whole window is walked in reading order and only the area's descendants are kept, so the
    // first match follows the window's order.
    for (QWidget *w : ControlsInReadingOrder(area->window())) {
        if (!area->isAncestorOf(w) || !TakesTyping(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}
