#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class Dataset;
class MemTable;

// The tools of the chart-of-accounts window over the financial data
// module's chart (QSV_PLANOCONTAS): its selections, the check of the
// accounts of clients and suppliers, the bulk delete and the text file of
// its import and export. Every tool that writes several rows does it in one
// transaction of the system connection.

// The selections of the window's menus.
enum class SelecaoPlanoContas {
    Todas,
    Ativas,
    Inativas,
    Contabeis,
    NaoContabeis,
    SemCodigoReduzido,
    GrupoAtivo,
    GrupoPassivo,
    GrupoReceitas,
    GrupoDespesas,
};
QString SqlSelecaoPlanoContas(SelecaoPlanoContas selecao);
// The analytic accounts (ID_PLANOCONTA, TX_TITULO) by title: the accounts an
// account may be apportioned to or calculated from.
QString SqlContasAnaliticas();

// Whether a client, supplier, bank account or cash account owns the
// account, or another account points to it for apportionment or
// calculation.
bool ContaEmUso(int idConta);

// Deletes the accounts, all or none: an account kept by the system (when
// `recusarContasSistema`), one in use (ContaEmUso) or one the database
// refuses (instalments point to it) stops the delete, nothing is deleted and
// the text that names the account comes back.
std::optional<QString> ApagarContas(const QList<int> &ids, bool recusarContasSistema);

// "Reeditar Plano de Contas": each account of `ids` found in `plano` is
// edited and posted again, so that the data module derives its fields
// anew, all in one transaction.
void ReeditarContas(Dataset &plano, const QList<int> &ids);

// "Verificar Contas de Cadastros": the accounts under the configured
// classification of suppliers (CD_CONTA_FORNECEDORES) that no supplier
// owns, then those under the clients' one (CD_CONTA_CLIENTES) that no
// client owns, active or not, deleted in one transaction; the refusal as
// ApagarContas gives it.
std::optional<QString> ApagarContasSemCadastro();

// The text file of the import and export: CD_CLASSIFICACAO, TP_CONTA,
// TX_TITULO, CD_PLANOCONTA and TP_SITUACAO, in this order.
void ColunasArquivoPlanoContas(MemTable &tabela);
// The row of `tabela` on show, written from the account current in `plano`.
void AcrescentarContaAoArquivo(MemTable &tabela, const Dataset &plano);

// The accounts the chart already holds, by classification and reduced code
// (by classification and title for an account without code): an imported
// account found here is skipped.
class ContasExistentes {
public:
    ContasExistentes();
    bool Contem(const QString &classificacao, const QString &codigo, const QString &titulo) const;
    void Incluir(const QString &classificacao, const QString &codigo, const QString &titulo);

private:
    static QString chave(const QString &classificacao, const QString &codigo, const QString &titulo);
    QSet<QString> m_chaves;
};

// Appends the account of the import file's current row to `plano` and posts
// it (the data module derives the rest), unless the row has no
// classification or the account exists; whether it was appended.
bool ImportarContaDoArquivo(Dataset &plano, const MemTable &linha, ContasExistentes &existentes);
