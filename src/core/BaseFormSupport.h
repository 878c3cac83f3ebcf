#pragma once

#include <QString>

#include <optional>

class Dataset;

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

// Asks "Deseja apagar este registro?"; on Yes deletes the current record,
// and a delete that fails shows `refusal` as a warning (the record stays).
void DeleteAfterQuestion(Dataset &record, const QString &refusal);
