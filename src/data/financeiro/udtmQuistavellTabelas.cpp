// The settings row, forms, terms and types of payment and receipt, and the
// small code tables of the financial module: their datasets, ids, defaults,
// stamps and the limits of a payment term.

#include "data/financeiro/udtmQuistavell.h"

#include "core/RegrasDataset.h"
#include "data/financeiro/udtmQuistavellCalculos.h"
#include "data/financeiro/udtmQuistavellSql.h"

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;
using quistavell::detalheComId;

namespace {

// A field limited before post.
void limitar(Dataset &dataset, const QString &campo, int (*limite)(int))
{
    // Reads the integer once, passes it through `limite` and writes back only when the result
    // differs, so a value already in range is not written again; with aoMenosZero, -3 becomes 0
    // and 4 stays 4.
    Field &field = dataset.FieldByName(campo);
    const int valor = limite(field.AsInteger());
    if (field.AsInteger() != valor)
        field.SetAsInteger(valor);
}

// Lower bound only: any negative value becomes zero, and zero or more passes unchanged.
int aoMenosZero(int valor)
{
    return std::max(valor, 0);
}

// A term by instalments keeps its count within `parcelas` and a first
// instalment that is not in the past.
Dataset::Event limitesPrazoParcelado(int (*parcelas)(int))
{
    // The handler captures the function pointer by value, so one factory serves both the receipt
    // and the payment count limits. On the row about to be posted it clamps NR_PARCELAS first,
    // then keeps NR_PRAZO_1 from going negative.
    return [parcelas](Dataset &prazos) {
        limitar(prazos, u"NR_PARCELAS"_s, parcelas);
        limitar(prazos, u"NR_PRAZO_1"_s, aoMenosZero);
    };
}

// Fixed-day terms only bound NR_DIA, through LimitarDiaFixo; the instalment fields are left as
// they are.
void limitesPrazoFixo(Dataset &prazos)
{
    limitar(prazos, u"NR_DIA"_s, LimitarDiaFixo);
}

// A code table: its id from its counter (the table's name), active when
// new when it has a status, stamped.
struct TabelaDeCodigos {
    // The dataset is held by reference and the texts as pointers to UTF-16 literals, so an entry
    // is only usable while that member and those literals live.
    Query &dataset;
    const char16_t *nome;
    const char16_t *tabela;
    const char16_t *id;
    const char16_t *filtroEOrdem;
    bool comSituacao;
};

void tabelaDeCodigos(const TabelaDeCodigos &codigos)
{
    // Builds the statement from table and tail, e.g. QSV_ALINEAS with "ORDER BY CD_ALINEA" gives
    // "SELECT * FROM QSV_ALINEAS ORDER BY CD_ALINEA"; the table's name also names the counter that
    // Id draws from.
    const QString tabela = QString::fromUtf16(codigos.tabela);
    RegrasDataset regras(Declarar(codigos.dataset, QString::fromUtf16(codigos.nome),
                                 u"SELECT * FROM %1 %2"_s.arg(tabela, QString::fromUtf16(codigos.filtroEOrdem))));
    regras.Id(QString::fromUtf16(codigos.id), tabela);
    // Entries flagged without a status, such as the messages and the fixed-asset tables, get no
    // default for TP_SITUACAO.
    if (codigos.comSituacao)
        regras.Padrao(u"TP_SITUACAO"_s, u"A"_s);
    regras.Carimbo();
}

} // namespace

void TdtmQuistavell::prepararTabelas()
{
    // The settings dataset gets its id from the QSV_CONFIGURACAO counter and a stamp, like the
    // code tables below; the two rate fields then get display formats with different numbers of
    // decimals.
    RegrasDataset(Declarar(tblConfiguracao, u"tblConfiguracao"_s, u"SELECT * FROM QSV_CONFIGURACAO"_s))
        .Id(u"ID_CONFIGURACAO"_s, u"QSV_CONFIGURACAO"_s)
        .Carimbo();
    tblConfiguracao.DeclareField(u"PR_MULTA"_s).SetDisplayFormat(u"0.0%"_s);
    tblConfiguracao.DeclareField(u"PR_JUROS"_s).SetDisplayFormat(u"0.0000%"_s);

    const char16_t *porDescricao = u"ORDER BY TX_DESCRICAO";
    for (const TabelaDeCodigos &codigos : {
             TabelaDeCodigos{tblFormasRecebimento, u"tblFormasRecebimento", u"QSV_FORMASRECEBIMENTO",
                             u"ID_FORMARECEBIMENTO", porDescricao, true},
             TabelaDeCodigos{tblFormasPagamento, u"tblFormasPagamento", u"QSV_FORMASPAGAMENTO", u"ID_FORMAPAGAMENTO",
                             porDescricao, true},
             TabelaDeCodigos{tblPrazosPagamento, u"tblPrazosPagamento", u"QSV_PRAZOSPAGAMENTO", u"ID_PRAZOPAGAMENTO",
                             u"WHERE TP_PRAZO IN ('P', 'F') ORDER BY TX_DESCRICAO", true},
             TabelaDeCodigos{tblTiposDocumentos, u"tblTiposDocumentos", u"QSV_TIPOSDOCUMENTOS", u"ID_TIPODOCUMENTO",
                             porDescricao, true},
             TabelaDeCodigos{tblTiposRecebimento, u"tblTiposRecebimento", u"QSV_TIPOSRECEBIMENTO",
                             u"ID_TIPORECEBIMENTO", porDescricao, true},
             TabelaDeCodigos{tblTiposPagamento, u"tblTiposPagamento", u"QSV_TIPOSPAGAMENTO", u"ID_TIPOPAGAMENTO",
                             porDescricao, true},
             TabelaDeCodigos{tblMensagens, u"tblMensagens", u"QSV_MENSAGENS", u"ID_MENSAGEM", u"ORDER BY TX_MENSAGEM",
                             false},
             TabelaDeCodigos{tblAlineas, u"tblAlineas", u"QSV_ALINEAS", u"ID_ALINEA", u"ORDER BY CD_ALINEA", false},
             TabelaDeCodigos{tblFinanciamentos, u"tblFinanciamentos", u"QSV_FINANCIAMENTOS", u"ID_FINANCIAMENTO",
                             porDescricao, true},
             TabelaDeCodigos{tblIndices, u"tblIndices", u"QSV_INDICES", u"ID_INDICE", porDescricao, true},
             // Fixed assets: ids and stamps of their own.
             TabelaDeCodigos{tblPatrimonio, u"tblPatrimonio", u"QSV_PATRIMONIO", u"ID_PATRIMONIO", porDescricao,
                             false},
             TabelaDeCodigos{tblPatrimonioHistorico, u"tblPatrimonioHistorico", u"QSV_PATRIMONIO_HISTORICO",
                             u"ID_HISTORICO", u"ORDER BY DT_ENTRADA", false},
             TabelaDeCodigos{tblPatrimonioManutencao, u"tblPatrimonioManutencao", u"QSV_PATRIMONIO_MANUTENCAO",
                             u"ID_MANUTENCAO", u"ORDER BY DT_MANUTENCAO", false}})
        tabelaDeCodigos(codigos);

    // With these arguments detalheComId reads "SELECT * FROM QSV_FORMASRECEBIMENTO_PRAZOS WHERE
    // ID_FORMARECEBIMENTO = :ID_FORMARECEBIMENTO ORDER BY ID_ITEM", so its rows follow the current
    // form of receipt.
    detalheComId(tblFormasRecebimentoPrazos, u"tblFormasRecebimentoPrazos"_s, u"QSV_FORMASRECEBIMENTO_PRAZOS"_s,
                 u"ID_ITEM"_s, tblFormasRecebimento, u"ID_FORMARECEBIMENTO"_s, u"ID_ITEM"_s)
        .Carimbo();
    // Each detail row is given TX_PRAZORECEBIMENTO for its ID_PRAZORECEBIMENTO through
    // lstPrazosRecebimento; the fee rows below do the same for the cost centre.
    mostrarNomes(tblFormasRecebimentoPrazos,
                 {{u"TX_PRAZORECEBIMENTO"_s, u"ID_PRAZORECEBIMENTO"_s, &lstPrazosRecebimento}});
    detalheComId(tblFormasRecebimentoTaxas, u"tblFormasRecebimentoTaxas"_s, u"QSV_FORMASRECEBIMENTO_TAXAS"_s,
                 u"ID_ITEM"_s, tblFormasRecebimento, u"ID_FORMARECEBIMENTO"_s, u"ID_ITEM"_s)
        .Carimbo();
    mostrarNomes(tblFormasRecebimentoTaxas, {{u"TX_CENTROCUSTO"_s, u"ID_CENTROCUSTO"_s, &lstCentrosCusto}});
    // What a form of receipt names: the synthetic revenue account, the term
    // and the accounts of its administrative fee.
    tblFormasRecebimento.AddLookupField(u"TX_CONTA_RECEITA"_s, u"ID_CONTA_RECEITA"_s, tblReceitasSinteticas,
                                        u"ID_PLANOCONTA"_s, u"TX_TITULO"_s);
    tblFormasRecebimento.AddLookupField(u"TX_PRAZORECEBIMENTO"_s, u"ID_PRAZORECEBIMENTO"_s, tblPrazosRecebimento,
                                        u"ID_PRAZORECEBIMENTO"_s, u"TX_DESCRICAO"_s);
    // The three account lookups differ only in field, key and source list, and all match
    // ID_PLANOCONTA and show TX_TITULO. A loop over tuples that hold list pointers therefore
    // declares them alike.
    for (const auto &[campo, chave, lista] :
         {std::tuple{u"TX_CONTA_DESPESA"_s, u"ID_CONTA_DESPESA"_s, &tblContasDespesas},
          std::tuple{u"TX_CONTA_CREDITO"_s, u"ID_CONTA_CREDITO"_s, &tblContasCredito},
          std::tuple{u"TX_CONTA_CORRENTE"_s, u"ID_CONTA_CORRENTE"_s, &tblContasCorrente}})
        tblFormasRecebimento.AddLookupField(campo, chave, *lista, u"ID_PLANOCONTA"_s, u"TX_TITULO"_s);

    // Terms: every term of either kind, by instalments ("P") or on a fixed
    // day of the month ("F").
    Declarar(tblPrazosRecebimento, u"tblPrazosRecebimento"_s,
            u"SELECT * FROM QSV_PRAZOSRECEBIMENTO WHERE TP_PRAZO IN ('P', 'F') ORDER BY TX_DESCRICAO"_s);
    // The payment code table declared in the loop above reads rows of both kinds. It still gets
    // the instalment limits on post, so a fixed-day row posted through it also has NR_PARCELAS and
    // NR_PRAZO_1 limited.
    tblPrazosPagamento.BeforePost = limitesPrazoParcelado(LimitarParcelasPagamento);
    struct Prazos {
        Query &parcelados;
        Query &fixos;
        const char16_t *nome;
        const char16_t *tabela;
        const char16_t *id;
        int (*parcelas)(int);
    };
    // Runs twice, once for receipt terms and once for payment terms. Each pass declares an
    // instalment dataset and a fixed-day dataset over the same table and counter, named from the
    // base name plus "Parc" or "Fixo".
    for (const Prazos &prazos :
         {Prazos{tblPrazosRecebimentoParc, tblPrazosRecebimentoFixo, u"tblPrazosRecebimento",
                 u"QSV_PRAZOSRECEBIMENTO", u"ID_PRAZORECEBIMENTO", LimitarParcelasRecebimento},
          Prazos{tblPrazosPagamentoParc, tblPrazosPagamentoFixo, u"tblPrazosPagamento", u"QSV_PRAZOSPAGAMENTO",
                 u"ID_PRAZOPAGAMENTO", LimitarParcelasPagamento}}) {
        const QString nome = QString::fromUtf16(prazos.nome);
        const QString tabela = QString::fromUtf16(prazos.tabela);
        const QString id = QString::fromUtf16(prazos.id);
        // New instalment terms start active with NR_PARCELAS and NR_PRAZO_1 at 1, and TP_PRAZO
        // defaults to P so a new row stays inside this dataset's TP_PRAZO = 'P' filter.
        RegrasDataset(Declarar(prazos.parcelados, nome + u"Parc"_s,
                              u"SELECT * FROM %1 WHERE TP_PRAZO = 'P' ORDER BY TX_DESCRICAO"_s.arg(tabela)))
            .Id(id, tabela)
            .Padrao(u"TP_PRAZO"_s, u"P"_s)
            .Padrao(u"TP_SITUACAO"_s, u"A"_s)
            .Padrao(u"NR_PARCELAS"_s, 1)
            .Padrao(u"NR_PRAZO_1"_s, 1)
            .Carimbo();
        prazos.parcelados.BeforePost = limitesPrazoParcelado(prazos.parcelas);
        RegrasDataset(Declarar(prazos.fixos, nome + u"Fixo"_s,
                              u"SELECT * FROM %1 WHERE TP_PRAZO = 'F' ORDER BY TX_DESCRICAO"_s.arg(tabela)))
            .Id(id, tabela)
            .Padrao(u"TP_PRAZO"_s, u"F"_s)
            .Padrao(u"TP_SITUACAO"_s, u"A"_s)
            .Carimbo();
        // A plain function converts to the Event type here; the instalment side needs a capturing
        // handler to carry its own count limit.
        prazos.fixos.BeforePost = limitesPrazoFixo;
    }

    // Percentages of an index, read by ID_INDICE and ordered by DT_REFERENCIA, draw ids from their
    // own counter; MestreAntes is given tblIndices as well.
    detalheComId(tblIndicesPercentuais, u"tblIndicesPercentuais"_s, u"QSV_INDICES_PERCENTUAIS"_s,
                 u"ID_PERCENTUAL"_s, tblIndices, u"ID_INDICE"_s, u"DT_REFERENCIA"_s)
        .MestreAntes(tblIndices)
        .Carimbo();
    // Wallets are only declared: no id, default or stamp rule is set for them here.
    Declarar(tblCarteiras, u"tblCarteiras"_s, u"SELECT * FROM QSV_CARTEIRAS ORDER BY CD_CARTEIRA"_s);
}
