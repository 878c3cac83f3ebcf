// Receivables of service orders, service invoices and service contracts:
// rows of QSV_RECEBIMENTOS with the module's origin and the document's id.

#include "data/servicos/udtmZenthor.h"

#include "core/RegrasDataset.h"
#include "data/comum/ModulosIrmaos.h"

using namespace Qt::StringLiterals;

namespace {

// Reads the field of the dataset's current row.
QVariant valorZenthor(const Dataset &dataset, const QString &campo)
{
    return dataset.FieldByName(campo).Value();
}

// A new receivable of an invoice or a contract takes its accounts, forms,
// dates and description from the document.
void copiarDocumentoZenthor(Dataset &recebimento, const Dataset &documento, const QString &campoData,
                            const QString &campoCodigo)
{
    const auto copiar = [&](const QString &destino, const QString &origem) {
        recebimento.FieldByName(destino).SetValue(valorZenthor(documento, origem));
    };
    // The debit account is the client's analytic account. Four fields are copied by the same name.
    // Both forms come from the document's receiving form, both dates from campoData, and the
    // description is the document's code alone.
    recebimento.FieldByName(u"ID_CONTA_DEBITO"_s)
        .SetValue(ModulosIrmaos::ContaAnaliticaCliente(valorZenthor(documento, u"ID_CLIENTE"_s)));
    for (const QString &campo :
         {u"ID_CONTA_CREDITO"_s, u"ID_CONTA_RECEITA"_s, u"ID_CENTROCUSTO"_s, u"ID_TIPODOCUMENTO"_s})
        copiar(campo, campo);
    copiar(u"ID_FORMA_DEBITO"_s, u"ID_FORMARECEBIMENTO"_s);
    copiar(u"ID_FORMA_CREDITO"_s, u"ID_FORMARECEBIMENTO"_s);
    copiar(u"DT_LANCAMENTO"_s, campoData);
    copiar(u"DT_EMISSAO"_s, campoData);
    recebimento.FieldByName(u"TX_DESCRICAO"_s).SetAsString(documento.FieldByName(campoCodigo).AsString());
}

} // namespace

void TdtmZenthor::prepararRecebimentos()
{
    const auto recebimentos
        = [](Query &query, const QString &nome, const QString &origens, const QString &chave, Query &documento) {
              query.SetName(nome);
              query.SetSQL(u"SELECT * FROM QSV_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'R' AND TP_LANCAMENTO IN (%1) "
                           "AND ID_LANCAMENTO = :ID_LANCAMENTO ORDER BY DT_VENCIMENTO"_s.arg(origens));
              query.SetKeyLinks(u"QSV_RECEBIMENTOS.ID_RECEBIMENTO"_s);
              query.SetMasterSource(&documento, u"ID_LANCAMENTO="_s + chave);
              RegrasDataset(query)
                  .Id(u"ID_RECEBIMENTO"_s, u"QSV_RECEBIMENTOS"_s)
                  .Padrao(u"TP_LANCAMENTO"_s, Origem)
                  .Padrao(u"TP_RECEBIMENTO"_s, u"R"_s)
                  .Padrao(u"TP_SITUACAO"_s, u"A"_s)
                  .MestreAntes(documento);
          };
    // Quoted for the IN list. For orders the list becomes "'ZNT', 'SOS'"; invoices and contracts
    // list only "'ZNT'".
    const QString origemAtual = u"'%1'"_s.arg(Origem);

    // An order's list shows its receivables of the older origin as well.
    recebimentos(tblOrdensRecebimentos, u"tblOrdensRecebimentos"_s, u"%1, '%2'"_s.arg(origemAtual, OrigemOrdensAntiga),
                 u"ID_ORDEMSERVICO"_s, tblOrdens);
    // Runs on every post, not only on inserts, so these three fields always reflect the order's
    // current client, finish date and code.
    tblOrdensRecebimentos.BeforePost = [this](Dataset &recebimento) {
        recebimento.FieldByName(u"ID_CONTA_DEBITO"_s)
            .SetValue(ModulosIrmaos::ContaAnaliticaCliente(valorZenthor(tblOrdens, u"ID_CLIENTE"_s)));
        // An order not finished yet gives no issue date.
        recebimento.FieldByName(u"DT_EMISSAO"_s).SetValue(valorZenthor(tblOrdens, u"DT_TERMINO"_s));
        recebimento.FieldByName(u"TX_DESCRICAO"_s)
            .SetAsString(u"Ordem de Serviço nº "_s + tblOrdens.FieldByName(u"CD_ORDEMSERVICO"_s).AsString());
    };
    RegrasDataset(tblOrdensRecebimentos).Carimbo();

    recebimentos(tblNotasRecebimentos, u"tblNotasRecebimentos"_s, origemAtual, u"ID_NOTA"_s, tblNotas);
    // Filled once, when the row is inserted; the user may still change the copied values before
    // posting. Invoices use DT_EMISSAO and CD_NOTA.
    tblNotasRecebimentos.AfterInsert = [this](Dataset &recebimento) {
        copiarDocumentoZenthor(recebimento, tblNotas, u"DT_EMISSAO"_s, u"CD_NOTA"_s);
    };
    RegrasDataset(tblNotasRecebimentos).Carimbo();

    recebimentos(tblContratosRecebimentos, u"tblContratosRecebimentos"_s, origemAtual, u"ID_CONTRATO"_s, tblContratos);
    // Contracts use DT_CONTRATO as both dates and CD_CONTRATO as the description.
    tblContratosRecebimentos.AfterInsert = [this](Dataset &recebimento) {
        copiarDocumentoZenthor(recebimento, tblContratos, u"DT_CONTRATO"_s, u"CD_CONTRATO"_s);
    };
    RegrasDataset(tblContratosRecebimentos).Carimbo();
}
