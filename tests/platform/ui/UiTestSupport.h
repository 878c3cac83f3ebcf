/*
 * Shared fixture for the UI tests. ClientTable builds a three-row client table. ClientWindowTest
 * puts that table behind a DataSource in a QDialog with a vertical layout. add creates each
 * control as a child of the dialog, lays it out, and binds it to a field when the control is a
 * DataControl and a field is named.
 */
#pragma once

#include "platform/db/Field.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/FieldLink.h"
#include "support/QtGTest.h"
#include "support/WindowTesting.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

// A small in-memory table of clients for the controls' tests.
inline std::unique_ptr<MemTable> ClientTable()
{
    // The string widths 40, 11, 14 and 1 are the limits the input tests type against.
    // TL_OBSERVACOES is a memo with no width.
    auto table = std::make_unique<MemTable>();
    table->SetName(QStringLiteral("tblClientes"));
    table->AddField(QStringLiteral("ID_CLIENTE"), FieldType::Integer);
    table->AddField(QStringLiteral("TX_NOME"), FieldType::String, 40);
    table->AddField(QStringLiteral("TX_CPF"), FieldType::String, 11);
    table->AddField(QStringLiteral("TX_TELEFONE"), FieldType::String, 14);
    table->AddField(QStringLiteral("TP_SITUACAO"), FieldType::String, 1);
    table->AddField(QStringLiteral("DT_NASCIMENTO"), FieldType::DateTime);
    table->AddField(QStringLiteral("VL_LIMITE"), FieldType::Numeric);
    table->AddField(QStringLiteral("TL_OBSERVACOES"), FieldType::Memo);
    table->AddField(QStringLiteral("ID_CIDADE"), FieldType::Integer);
    table->Open();
    // Only the id, the name and the situation are filled, so the other fields of each row start
    // null.
    auto add = [&](int id, const char *name, const char *situation) {
        table->Append();
        table->FieldByName(QStringLiteral("ID_CLIENTE")).SetAsInteger(id);
        table->FieldByName(QStringLiteral("TX_NOME")).SetAsString(QString::fromUtf8(name));
        table->FieldByName(QStringLiteral("TP_SITUACAO")).SetAsString(QString::fromUtf8(situation));
        table->Post();
    };
    add(1, "Ana Souza", "A");
    add(2, "Bruno Lima", "I");
    add(3, "Cecília Araújo", "A");
    // First() puts each test on row 1 (Ana). The navigator's disabled First button depends on
    // this.
    table->First();
    return table;
}

// A window with a data source over the clients, the controls a test adds,
// and a plain edit (`other`) to move the focus to.
class ClientWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = ClientTable();
        window = std::make_unique<QDialog>();
        layout = new QVBoxLayout(window.get());
        source = new DataSource(window.get());
        source->SetDataSet(table.get());
        // `other` is the first control added, so it sits first in the layout and takes the focus
        // when a test moves it away from the control under test.
        other = add<QLineEdit>(QStringLiteral("edtOutro"));
    }
    // A control of the window, bound to the field when one is named.
    template <class Control>
    Control *add(const QString &name, const QString &field = QString())
    {
        // The dialog is the parent and owns the control. The returned pointer is valid while
        // `window` lives.
        auto *control = new Control(window.get());
        control->setObjectName(name);
        layout->addWidget(control);
        // if constexpr keeps the Bind call out of controls such as QLineEdit, which have no Bind.
        if constexpr (std::is_base_of_v<DataControl, Control>)
            if (!field.isEmpty())
                control->Bind(source, field);
        return control;
    }
    Field &field(const char *name) { return table->FieldByName(QString::fromLatin1(name)); }

    // Members are destroyed in reverse order, so `window`, and with it the source and the
    // controls, goes before the table they point into.
    std::unique_ptr<MemTable> table;
    std::unique_ptr<QDialog> window;
    QVBoxLayout *layout = nullptr;
    DataSource *source = nullptr;
    QLineEdit *other = nullptr;
};
