#pragma once

// Small helpers that the commercial data module's files share to declare
// their datasets and to copy defaults between rows.

#include "data/comum/DeclaracaoDatasets.h"
#include "data/documentos/SituacoesDocumento.h"

#include <QChar>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class Connection;
class Dataset;
class Field;
class Query;

namespace OvaniDatasets {

// The items of a document, read for the current document joined with their
// product: the item's columns, then the product columns listed
// ("P.CD_PRODUTO, P.TX_DESCRICAO AS TX_PRODUTO"). With the inner join an
// item whose product row is missing is not shown. The joined columns are
// read again after each post. `ordem` is an ORDER BY list or empty.
enum class Juncao { Interna, Externa };
void DeclararItens(Query &dataset, const QString &nome, const QString &tabela, const QString &chave,
                   const QString &campoMestre, Dataset &mestre, const QString &colunasProduto,
                   const QString &ordem = QString(), Juncao juncao = Juncao::Interna);

// The components of a document item (key ID_ITEM_COMPONENTE), read for the
// current item in NR_ITEM order, with the code (CD_PRODUTO) and description
// (TX_PRODUTO) of the component.
void DeclararComponentes(Query &dataset, const QString &nome, const QString &tabela, Dataset &itens);

// The rows of a view of linked documents, for the current document:
// "SELECT DISTINCT <colunas> FROM <visao> WHERE <campoMestre> =
// :<campoMestre>".
void DeclararVisao(Query &dataset, const QString &nome, const QString &visao, const QString &colunas,
                   const QString &campoMestre, Dataset &mestre, const QString &ordem);

// The calculated caption TX_SITUACAO (40 characters) of the row's one-letter
// TP_SITUACAO; a letter not listed gives an empty caption.
void LegendaSituacao(Query &dataset, const SituacoesDocumento &situacoes);

// The id a field holds, or NULL for an empty or zero one (ids that point
// nowhere are NULL in this database, never 0).
QVariant IdOuNulo(const Field &campo);

// Copies the id of another row, an empty or zero one as NULL.
void CopiarId(Field &destino, const Field &origem);

// Copies a value as it is, NULL included.
void CopiarValor(Field &destino, const Field &origem);

// The first column of the row that a statement with one parameter :ID finds
// for `id`; an invalid QVariant when there is none.
QVariant LerValor(Connection &conexao, const QString &sql, const QVariant &id);

// The analytic account (ID_PLANOCONTA) of a client (QSV_CLIENTES,
// ID_CLIENTE) or supplier (QSV_FORNECEDORES, ID_FORNECEDOR); an invalid
// QVariant when the id is 0 or not found.
QVariant ContaAnalitica(Connection &conexao, const QString &tabela, const QString &chave, int id);

// Today: the workstation's date at 00:00, as a new row's default.
QVariant Hoje();

} // namespace OvaniDatasets

// The field a document's items are shown by, from the module settings'
// TP_ORDEM_PRODUTOS (`configuracao` is OVN_CONFIGURACAO, opened when
// closed): "C" by product code, "D" by description, otherwise by insertion
// (ID_ITEM).
QString OrdemItensConfigurada(Query &configuracao);
