// A client converted into a prospect, and history rows written for a set
// of clients.

#include "data/prospeccao/udtmPalinkor.h"

#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

namespace {

// Each pair is (destination, source). For example, {TP_POTENCIAL, TP_CLIENTE} writes the client's
// TP_CLIENTE into the prospect's TP_POTENCIAL.
void copiarCamposPotencial(Dataset &origem, Dataset &destino, std::initializer_list<std::pair<const char16_t *, const char16_t *>> campos)
{
    for (const auto &[para, de] : campos)
        destino.FieldByName(QString::fromUtf16(para)).SetValue(origem.FieldByName(QString::fromUtf16(de)).Value());
}

// Copies columns that have the same name in both datasets, value for value, on their current rows.
void copiarMesmosCamposPotencial(Dataset &origem, Dataset &destino, std::initializer_list<const char16_t *> campos)
{
    for (const char16_t *campo : campos)
        destino.FieldByName(QString::fromUtf16(campo)).SetValue(origem.FieldByName(QString::fromUtf16(campo)).Value());
}

} // namespace

int TdtmPalinkor::ConverterClienteParaPotencial(Dataset &clientes, Dataset &contatos, Dataset &historico)
{
    // Nothing written below is committed until the Commit call near the end; an exception before
    // it leaves the scope without committing.
    TransactionScope escopo(dtmSistema()->IBODatabase);
    // Closed datasets are opened first so that Append can be used on them.
    for (Query *dataset : {&tblPotenciais, &tblPotenciaisContatos, &tblPotenciaisHistorico})
        if (!dataset->Active())
            dataset->Open();
    tblPotenciais.Append();
    copiarMesmosCamposPotencial(clientes, tblPotenciais,
                       {u"TX_NOME", u"TX_FANTASIA", u"TX_ENDERECO", u"TX_BAIRRO", u"TX_CIDADE", u"TX_ESTADO", u"TX_PAIS",
                        u"TX_CEP", u"TX_CONTATO", u"TX_TELEFONE", u"TX_CELULAR", u"TX_FAX", u"TX_EMAIL", u"TX_WEBSITE",
                        u"TX_CNPJ", u"TX_IE", u"TX_CPF", u"TX_CI", u"ID_ATIVIDADE", u"ID_SEGMENTO"});
    copiarCamposPotencial(clientes, tblPotenciais, {{u"TP_POTENCIAL", u"TP_CLIENTE"}});
    tblPotenciais.Post();
    // The id is read after Post, so it is the value the Id rule gave the new row.
    const int idPotencial = tblPotenciais.FieldByName(u"ID_POTENCIAL"_s).AsInteger();
    // Contacts and history rows are appended while tblPotenciais is still on the new prospect,
    // their master. Each loop runs from First to Eof, so the caller's datasets end past their last
    // row; an empty dataset copies nothing.
    for (contatos.First(); !contatos.Eof(); contatos.Next()) {
        tblPotenciaisContatos.Append();
        copiarMesmosCamposPotencial(contatos, tblPotenciaisContatos,
                           {u"TX_NOME", u"TX_SETOR", u"TX_COMERCIAL", u"TX_CELULAR", u"TX_EMAIL", u"DT_NASCIMENTO",
                            u"TP_IMPRESSAO", u"TP_PRINCIPAL"});
        tblPotenciaisContatos.Post();
    }
    for (historico.First(); !historico.Eof(); historico.Next()) {
        tblPotenciaisHistorico.Append();
        copiarMesmosCamposPotencial(historico, tblPotenciaisHistorico,
                           {u"DT_HISTORICO", u"HR_HISTORICO", u"ID_ACAO", u"ID_FUNCIONARIO", u"TX_CONTATO",
                            u"ID_SITUACAO", u"TL_OBSERVACOES"});
        tblPotenciaisHistorico.Post();
    }
    // The client is made inactive inside the same transaction, so it changes only if everything
    // else is written.
    clientes.Edit();
    clientes.FieldByName(u"TP_SITUACAO"_s).SetAsString(u"I"_s);
    clientes.Post();
    escopo.Commit();
    return idPotencial;
}

int TdtmPalinkor::RegistrarHistoricoClientes(Dataset &clientes, const RegistroHistorico &registro)
{
    TransactionScope escopo(dtmSistema()->IBODatabase);
    if (!tblClientesHistorico.Active())
        tblClientesHistorico.Open();
    // An id counts only if it is valid, not null and not zero. For example, acao = QVariant(0)
    // leaves ID_ACAO as the new row has it.
    const auto preenchido = [](const QVariant &id) { return id.isValid() && !id.isNull() && id.toInt() != 0; };
    int escritas = 0;
    for (clientes.First(); !clientes.Eof(); clientes.Next()) {
        tblClientesHistorico.Append();
        tblClientesHistorico.FieldByName(u"ID_CLIENTE"_s).SetValue(clientes.FieldByName(u"ID_CLIENTE"_s).Value());
        // Only the date is set, at the start of its day; HR_HISTORICO is left to the dataset's
        // time default.
        tblClientesHistorico.FieldByName(u"DT_HISTORICO"_s).SetAsDateTime(registro.data.startOfDay());
        for (const auto &[campo, valor] : {std::pair{u"ID_ACAO"_s, registro.acao},
                                           std::pair{u"ID_FUNCIONARIO"_s, registro.atendente},
                                           std::pair{u"ID_SITUACAO"_s, registro.situacao}})
            if (preenchido(valor))
                tblClientesHistorico.FieldByName(campo).SetValue(valor);
        if (!registro.observacoes.isEmpty())
            tblClientesHistorico.FieldByName(u"TL_OBSERVACOES"_s).SetAsString(registro.observacoes);
        tblClientesHistorico.Post();
        // Counts one row per client visited, so the result is 0 for an empty `clientes`.
        ++escritas;
    }
    escopo.Commit();
    // Reloaded after the commit so the dataset shows the rows just written.
    tblClientesHistorico.Refresh();
    return escritas;
}
