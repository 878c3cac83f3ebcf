#pragma once

#include "core/InstanciaGlobal.h"
#include "core/uExtenso.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <set>

class Connection;
class RegrasDataset;

// The financial data module: created once at start (after the prospects
// module), it lives for the whole run and is reached through
// dtmQuistavell(). It owns one dataset per QSV_ table (clients, suppliers,
// the chart of accounts and cost centres, forms, terms and types of payment,
// bank and cash accounts with their day rows, cheques, transfers, the
// receivable and payable instalments of every module, contracts and fixed
// assets), opened by the windows that need them, and the rules their events
// carry:
//
// - udtmQuistavellCadastros.cpp: clients and suppliers, their details and
//   defaults;
// - udtmQuistavellPlanoContas.cpp: the chart of accounts and cost centres,
//   and the analytic account that every client, supplier, bank account and
//   cash account owns, kept in step in the direction ModoPlanoContas gives;
// - udtmQuistavellTabelas.cpp: forms, terms, types and the small code tables;
// - udtmQuistavellParcelas.cpp: receivables, payables and contracts;
// - udtmQuistavellBancos.cpp: bank and cash accounts, their day rows and
//   balances, cheques, transfers and remittances.
//
// Creating it gives a new database its one settings row (QSV_CONFIGURACAO,
// id 1), once however many workstations start, and leaves tblConfiguracao
// open on it. Every write that touches several rows (a payable split into
// its paid and open parts, a receivable settling its payable, a
// registration and its analytic account, a cheque and its account's last
// number, a day row and its account's balance) is one transaction.
class TdtmQuistavell : public QObject {
    Q_OBJECT

public:
    explicit TdtmQuistavell(QObject *owner = nullptr);
    ~TdtmQuistavell() override;

    // Direction in which registrations and their analytic accounts are kept
    // in step: "C" the registrations keep their accounts (client and
    // employee windows), "P" the chart keeps the registrations (chart
    // window), empty neither.
    QString ModoPlanoContas;
    // "S": every client inserted from now on is a shop employee.
    QString CadastroFuncionario;
    // Rates of the client receivables list (percent a day, percent); no
    // part of the program sets them.
    double TaxaJurosCliente = 0;
    double TaxaMultaCliente = 0;
    // Nationality and place of birth of a new client in the MORVEK and
    // VOLMERI editions.
    QString NacionalidadePadrao;
    QString NaturalidadePadrao;
    // The cost centre of the current point of sale (QZV edition); the
    // commercial module installs it. Unset: none.
    std::function<QVariant()> CentroCustoPontoVenda;

    // The clock of the rules ("today" of late days, new instalments, new
    // cheques): the workstation's, unless one is set (tests).
    std::function<TDateTime()> Relogio;
    TDateTime Agora() const;
    TDateTime Hoje() const;

    // The amount-in-words component of every TX_EXTENSO field.
    TExtenso Extenso;

    // Orders a registration by one of the columns its list offers
    // (clients: TX_NOME, TX_FANTASIA, CD_CLIENTE, TX_PAI_NOME, TX_MAE_NOME,
    // TX_RESP_NOME; suppliers: TX_NOME, TX_FANTASIA; bank accounts:
    // TX_DESCRICAO, TX_BANCO), ascending or descending: the dataset lists
    // the whole table in that order (a selection a window gave it is
    // dropped) and is read again when it was open. Any other column raises.
    void Ordenar(Query &cadastro, const QString &campo, bool descendente = false);

    // --- Settings, parties and their details (Part of the registrations) ---
    Query tblConfiguracao{conexaoSistema()};
    Query tblClientes{conexaoSistema()};
    Query tblClientesContatos{conexaoSistema()};
    Query tblClientesComerciais{conexaoSistema()};
    Query tblClientesBancos{conexaoSistema()};
    Query tblClientesCheques{conexaoSistema()};
    Query tblClientesRelacoes{conexaoSistema()};
    Query tblClientesSpc{conexaoSistema()};
    Query tblClientesRecebimentos{conexaoSistema()};
    Query tblFornecedores{conexaoSistema()};
    Query tblFornecedoresContatos{conexaoSistema()};
    Query tblFornecedoresComerciais{conexaoSistema()};
    Query tblFornecedoresBancos{conexaoSistema()};
    Query tblFornecedoresProdutos{conexaoSistema()};
    Query tblFornecedoresPagamentos{conexaoSistema()};

    // --- Chart of accounts and cost centres ---
    Query tblPlanoContas{conexaoSistema()};
    // The analytic accounts (id and title) an account is apportioned to or
    // computed from: the lists of tblPlanoContas' TX_CONTA_RATEIO and
    // TX_CONTA_CALCULO.
    Query lstContasAnaliticas{conexaoSistema()};
    Query tblContasDebito{conexaoSistema()};
    Query tblContasCredito{conexaoSistema()};
    Query tblContasReceitas{conexaoSistema()};
    Query tblContasDespesas{conexaoSistema()};
    Query tblContasCorrente{conexaoSistema()};
    Query tblReceitasSinteticas{conexaoSistema()};
    Query tblCentrosCusto{conexaoSistema()};
    Query tblCentrosCustoPai{conexaoSistema()};

    // --- Forms, terms, types and code tables ---
    Query tblFormasRecebimento{conexaoSistema()};
    Query tblFormasRecebimentoPrazos{conexaoSistema()};
    Query tblFormasRecebimentoTaxas{conexaoSistema()};
    Query tblFormasPagamento{conexaoSistema()};
    Query tblPrazosRecebimento{conexaoSistema()};
    Query tblPrazosRecebimentoParc{conexaoSistema()};
    Query tblPrazosRecebimentoFixo{conexaoSistema()};
    Query tblPrazosPagamento{conexaoSistema()};
    Query tblPrazosPagamentoParc{conexaoSistema()};
    Query tblPrazosPagamentoFixo{conexaoSistema()};
    Query tblTiposDocumentos{conexaoSistema()};
    Query tblTiposRecebimento{conexaoSistema()};
    Query tblTiposPagamento{conexaoSistema()};
    Query tblMensagens{conexaoSistema()};
    Query tblAlineas{conexaoSistema()};
    Query tblFinanciamentos{conexaoSistema()};
    Query tblIndices{conexaoSistema()};
    Query tblIndicesPercentuais{conexaoSistema()};
    Query tblCarteiras{conexaoSistema()};

    // --- Receivables, payables and contracts ---
    Query tblRecebimentos{conexaoSistema()};
    Query tblRecebimentosCustos{conexaoSistema()};
    Query tblPagamentos{conexaoSistema()};
    Query tblPagamentosCustos{conexaoSistema()};
    Query tblPagamentosCheques{conexaoSistema()};
    Query tblContratosClientes{conexaoSistema()};
    Query tblContratosRecebimentos{conexaoSistema()};
    Query tblContratosFornecedores{conexaoSistema()};
    Query tblContratosPagamentos{conexaoSistema()};

    // --- Bank and cash accounts, cheques, transfers, remittances ---
    Query tblContasBancarias{conexaoSistema()};
    Query tblCheques{conexaoSistema()};
    Query tblChequesPagamentos{conexaoSistema()};
    Query tblChequesTransferencias{conexaoSistema()};
    Query tblRemessas{conexaoSistema()};
    Query tblBancario{conexaoSistema()};
    Query tblBancarioPagamentos{conexaoSistema()};
    Query tblBancarioRecebimentos{conexaoSistema()};
    Query tblBancarioTransferencias{conexaoSistema()};
    Query tblBancarioEmitidos{conexaoSistema()};
    Query tblBancarioCompensados{conexaoSistema()};
    Query tblContasCaixa{conexaoSistema()};
    Query tblCaixa{conexaoSistema()};
    Query tblCaixaPagamentos{conexaoSistema()};
    Query tblCaixaRecebimentos{conexaoSistema()};
    Query tblCaixaTransferencias{conexaoSistema()};
    Query tblTransferencias{conexaoSistema()};

    // --- Fixed assets ---
    Query tblPatrimonio{conexaoSistema()};
    Query tblPatrimonioHistorico{conexaoSistema()};
    Query tblPatrimonioManutencao{conexaoSistema()};

    // Dataset events. They run by themselves; a rule that refuses shows its
    // message and aborts the post or delete.
    void tblClientesAfterInsert(Dataset &clientes);
    void tblClientesBeforePost(Dataset &clientes);
    void tblClientesCalcFields(Dataset &clientes);
    // Suppliers, bank and cash accounts before post (clients also copy
    // their addresses first): the analytic account in mode "C".
    void cadastroBeforePost(Dataset &cadastro);
    void tblPlanoContasBeforePost(Dataset &planoContas);
    void tblPlanoContasAfterPost(Dataset &planoContas);
    void tblRecebimentosAfterInsert(Dataset &recebimentos);
    void tblRecebimentosBeforePost(Dataset &recebimentos);
    void tblRecebimentosCalcFields(Dataset &recebimentos);
    void tblClientesRecebimentosCalcFields(Dataset &recebimentos);
    void tblPagamentosBeforePost(Dataset &pagamentos);
    void tblPagamentosCalcFields(Dataset &pagamentos);
    void tblContratosRecebimentosAfterInsert(Dataset &recebimentos);
    void tblContratosRecebimentosBeforePost(Dataset &recebimentos);
    void tblChequesBeforePost(Dataset &cheques);
    void tblChequesCalcFields(Dataset &cheques);
    void tblChequesTransferenciasAfterInsert(Dataset &transferencias);
    void tblCaixaBeforePost(Dataset &caixa);
    void tblBancarioBeforePost(Dataset &bancario);
    void tblRemessasAfterInsert(Dataset &remessas);

private:
    // The system data module's connection (it must exist before this module).
    static Connection &conexaoSistema();

    // One per file of the module (see the class comment).
    void prepararCadastros();
    void prepararPlanoContas();
    void prepararTabelas();
    void prepararParcelas();
    void prepararBancos();
    void prepararListas();
    void semearConfiguracao();

    // The settings row, opened when closed.
    Dataset &configuracao();
    QString textoConfiguracao(const QString &campo);

    // Rules a registration shares with the query that finds it by account.
    void regrasClientes(Query &clientes);
    void regrasFornecedores(Query &fornecedores);
    void regrasContasBancarias(Query &contas);
    void regrasContasCaixa(Query &contas);
    void regrasPlanoContas(Query &planoContas);

    // A kind of registration owning an analytic account.
    struct TipoCadastro {
        Query *cadastro = nullptr;    // the registration's dataset
        Query *porConta = nullptr;    // its row by ID_PLANOCONTA
        QString campoNome;            // TX_NOME or TX_DESCRICAO
        QString codigoConfiguracao;   // CD_CONTA_ of the kind
        QString origem;               // nature of the account: "D" or "C"
        QString contaCorrente;        // "S" for bank and cash accounts
        bool copiaSituacao = false;   // status copied as it is ("B" too)
    };
    TipoCadastro &tipoDe(const Dataset &cadastro);
    // The events of a registration that owns an account: `beforePost`, and
    // on the registration's own dataset the delete of its account.
    void ligarContaDoCadastro(Query &cadastro, Dataset::Event beforePost);
    // Mode "C", inside a registration's BeforePost: the account is created
    // or brought to the registration's name and status, in the transaction
    // that then posts the registration.
    void manterContaDoCadastro(Dataset &cadastro);
    int criarContaAnalitica(const TipoCadastro &tipo, const QString &titulo, const QString &situacao);
    void atualizarContaAnalitica(int idConta, const QString &titulo, const QString &situacao);
    // Mode "P", after an analytic account was posted: each kind whose code
    // starts its classification gets its registration created or updated.
    struct ContaAnalitica {
        int id = 0;
        QString classificacao;
        QString titulo;
        QVariant situacao;
    };
    void manterCadastrosDaConta(const ContaAnalitica &conta);
    // Deleting a registration deletes its account; refused while the
    // account carries instalments.
    void cadastroBeforeDelete(Dataset &cadastro);
    void cadastroAfterDelete(Dataset &cadastro);
    bool contaTemParcelas(int idConta);
    // The chart and its pick lists read again (after a commit).
    void planoContasAlterado();
    void releiaSeLivre(Dataset &dataset);

    // Posts `dataset` now, from inside its BeforePost, in one transaction
    // with what `antes` writes before it and `depois` after it; the Post
    // that called BeforePost then finds the row posted. While the inner
    // post runs, the dataset's own BeforePost does nothing more
    // (postandoJunto).
    void postarEmTransacao(Dataset &dataset, const std::function<void()> &antes,
                           const std::function<void()> &depois);
    bool postandoJunto(const Dataset &dataset) const { return m_postandoJunto.count(&dataset) > 0; }

    // The defaults of a receivable or payable entered here ("QSV", open,
    // listed: `campoTipo` "R"); the caller declares the rest.
    RegrasDataset parcelaNova(Query &parcelas, const QString &id, const QString &tabela,
                              const QString &campoTipo);
    // A partly paid payable: the row posted becomes the paid part and an
    // open remainder is appended after it.
    void dividirPagamentoParcial(Dataset &pagamentos, Currency restante);
    // The payable that the settled receivable pays, settled with its own
    // amount on the day of the receipt.
    void quitarPagamentoVinculado(int idRecebimento, const QVariant &dataRecebimento);
    // Carries a day row's balance into its account, unless the account
    // already holds a later day's.
    void postarSaldoDoDia(Dataset &dia, const QString &tabelaConta, const QString &chaveConta,
                          const QString &campoSaldo, Query &contas);

    // Small read-only lists behind the lookup fields of code tables (ID and
    // TX_NOME of each row), read again whenever a dataset that shows them
    // opens.
    Query lstCentrosCusto{conexaoSistema()};
    Query lstFormasRecebimento{conexaoSistema()};
    Query lstFormasPagamento{conexaoSistema()};
    Query lstTiposDocumentos{conexaoSistema()};
    Query lstTiposRecebimento{conexaoSistema()};
    Query lstTiposPagamento{conexaoSistema()};
    Query lstPrazosRecebimento{conexaoSistema()};
    Query lstSegmentos{conexaoSistema()};
    Query lstAtividades{conexaoSistema()};
    Query lstPerfisClientes{conexaoSistema()};
    // Of the commercial registrations a client points at: this module's
    // own lists, as the commercial module is created after this one.
    Query lstVendedores{conexaoSistema()};
    Query lstPontosVenda{conexaoSistema()};
    Query lstRotas{conexaoSistema()};
    Query lstCFOP{conexaoSistema()};
    Query lstIndicacoes{conexaoSistema()};
    struct NomeDeCodigo {
        QString campo;  // the lookup field
        QString chave;  // the dataset's id column
        Query *lista;
    };
    void mostrarNomes(Query &dataset, std::initializer_list<NomeDeCodigo> nomes);

    // A row by its account id (analytic accounts and their registrations).
    Query qryContaCadastro{conexaoSistema()};
    Query qryClientePorConta{conexaoSistema()};
    Query qryFornecedorPorConta{conexaoSistema()};
    Query qryContaBancariaPorConta{conexaoSistema()};
    Query qryContaCaixaPorConta{conexaoSistema()};

    std::array<TipoCadastro, 4> m_tipos;
    std::set<const Dataset *> m_postandoJunto;
    // The account of a registration being deleted, between BeforeDelete
    // and AfterDelete.
    std::map<const Dataset *, int> m_contaApagada;
    // The table of each registration that Ordenar accepts.
    std::map<const Dataset *, QString> m_ordens;

    InstanciaGlobal<TdtmQuistavell> m_instancia{this};
};

// The financial data module of the run (null before it is created and after
// it is destroyed).
TdtmQuistavell *dtmQuistavell();
