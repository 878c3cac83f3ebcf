#pragma once

#include "platform/db/MemTable.h"
#include "support/QtGTest.h"
#include "support/WindowTesting.h"

#include <gtest/gtest.h>

#include <memory>

// A small in-memory table of clients for the controls' tests.
inline std::unique_ptr<MemTable> ClientTable()
{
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
    table->First();
    return table;
}
