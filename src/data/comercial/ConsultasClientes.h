#pragma once

#include "core/SelecaoFiltrada.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class Query;

// The statements of the clients window (QSV_CLIENTES), every typed value a
// bound parameter.

// Whether any client, whatever its situation, holds the document (a CPF in
// TX_CPF or a CNPJ in TX_CNPJ, as formatted with its mask).
bool DocumentoClienteCadastrado(const QString &campo, const QString &documento);
// The name (`campo` TX_NOME or TX_FANTASIA) of the first client whose
// `campo` starts with the text, without regard to case; nothing when none.
std::optional<QString> NomeClienteSemelhante(const QString &campo, const QString &texto);

// The distinct values of a client column (TX_BAIRRO, TX_CIDADE, TX_ESTADO)
// with their count NR_QUANTIDADE, in the column's order: the drop-down
// lists of the address combos.
void AbrirValoresClientes(Query &lista, const QString &campo);

// The clients of one situation (A, I or B), by name.
void SelecionarClientesSituacao(Query &clientes, const QString &situacao);
// The clients without an IBGE city code.
void SelecionarClientesSemIbge(Query &clientes);
// The filter expression of "Clientes sem E-Mail".
QString FiltroClientesSemEmail();

// For every client of the dataset, from the first: the city registry
// (PLK_CIDADES) row named as the client's city (trimmed, without regard to
// case); when exactly one, the client's CD_CIDADE becomes its CD_IBGE and
// the client is posted. All in one transaction; the clients updated.
int VerificarCodigosIbge(Query &clientes);

// The filter boxes of the clients' "Selecionar" page (and of the export,
// which reads the same boxes). Empty texts, invalid dates and ids of 0 are
// boxes left empty.
struct FiltrosClientes {
    QString situacao;  // "A", "I", "B"; empty: all
    QString nome;
    QString endereco;
    QString telefone;
    QString bairro;
    QString cidade;
    QString estado;
    QVariant diaInicial;  // numbers typed in the day and month boxes
    QVariant diaFinal;
    QVariant mes;
    int perfil = 0;
    int vendedor = 0;
    int centroCusto = 0;
    int segmento = 0;
    QDate vendasInicio;
    QDate vendasFim;
};

// Reads a day or month box: a whole number, or an invalid variant when the
// box is empty; false (and nothing read) when the text is no number.
bool LerNumeroFiltro(const QString &texto, QVariant &numero);

// The conditions of the filled boxes appended to `selecao`, their columns
// prefixed by `tabela` ("QSV_CLIENTES." or empty), in the selection's order.
void AplicarFiltrosClientes(SelecaoFiltrada &selecao, const FiltrosClientes &filtros, const QString &tabela = {});
// "&Selecionar": every client column, ordered by birth date under a month
// filter.
SelecaoFiltrada SelecaoClientes(const FiltrosClientes &filtros);

// The export of the clients of the filled boxes: "Lista de E-Mails" (the
// clients' and their contacts' e-mails with the client's name, EMAIL and
// NOME, identical rows once) or "Cadastro Completo" (NOME ... SITUACAO,
// SEGMENTO and ATIVIDADE). Opens `exportacao` with it.
void AbrirExportacaoClientes(Query &exportacao, const FiltrosClientes &filtros, bool cadastroCompleto);
