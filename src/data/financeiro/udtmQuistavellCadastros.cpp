// Clients and suppliers with their details: datasets, defaults, codes, the
// address copies and the display fields of a client.

#include "data/financeiro/udtmQuistavell.h"

#include "core/RegrasDataset.h"
#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavellSql.h"

using namespace Qt::StringLiterals;
using quistavell::detalheComId;

namespace {

// The billing (COB) or delivery (ENT) address follows the main one while
// its flag TP_<grupo>_PRINCIPAL is "S".
void copiarEnderecoPrincipal(Dataset &clientes, const QString &grupo)
{
    // Any flag value other than exactly "S", including an empty one, leaves the group's own
    // address fields as they were typed.
    if (clientes.FieldByName(u"TP_"_s + grupo + u"_PRINCIPAL"_s).AsString() != u"S")
        return;
    // Each pair is a target pattern and a source field; `%1` takes the group, so with "COB" the
    // pattern "TX_%1_CEP" becomes TX_COB_CEP and is filled from TX_CEP.
    const std::pair<const char16_t *, const char16_t *> campos[] = {
        {u"TX_%1_ENDERECO", u"TX_ENDERECO"}, {u"NR_%1_NUMERO", u"NR_NUMERO"},
        {u"TX_%1_COMPLEMENTO", u"TX_COMPLEMENTO"}, {u"TX_%1_BAIRRO", u"TX_BAIRRO"},
        {u"TX_%1_CIDADE", u"TX_CIDADE"}, {u"TX_%1_ESTADO", u"TX_ESTADO"}, {u"TX_%1_CEP", u"TX_CEP"}};
    // All seven fields of the group are overwritten on every call, so any separate billing or
    // delivery address typed while the flag is "S" is replaced by the main one.
    for (const auto &[destino, origem] : campos)
        clientes.FieldByName(QString::fromUtf16(destino).arg(grupo))
            .SetValue(clientes.FieldByName(QString::fromUtf16(origem)).Value());
}

// The comparison is case sensitive, so a lowercase code, an empty code or any letter outside the
// five gives an empty string, and TX_ESTADOCIVIL shows blank.
QString estadoCivil(const QString &codigo)
{
    if (codigo == u"C")
        return u"Casado(a)"_s;
    if (codigo == u"S")
        return u"Solteiro(a)"_s;
    if (codigo == u"V")
        return u"Viúvo(a)"_s;
    if (codigo == u"D")
        return u"Desquitado(a)"_s;
    if (codigo == u"O")
        return u"Outros"_s;
    return QString();
}

} // namespace

void TdtmQuistavell::prepararCadastros()
{
    Declarar(tblClientes, u"tblClientes"_s, u"SELECT * FROM QSV_CLIENTES ORDER BY TX_NOME"_s);
    m_ordens[&tblClientes] = u"QSV_CLIENTES"_s;
    regrasClientes(tblClientes);
    mostrarNomes(tblClientes, {{u"TX_SEGMENTO"_s, u"ID_SEGMENTO"_s, &lstSegmentos},
                               {u"TX_ATIVIDADE"_s, u"ID_ATIVIDADE"_s, &lstAtividades},
                               {u"TX_PERFIL"_s, u"ID_PERFIL"_s, &lstPerfisClientes},
                               {u"TX_VENDEDOR"_s, u"ID_VENDEDOR"_s, &lstVendedores},
                               {u"TX_PONTOVENDA"_s, u"ID_PONTOVENDA"_s, &lstPontosVenda},
                               {u"TX_ROTA"_s, u"ID_ROTA"_s, &lstRotas},
                               {u"TX_CFOP"_s, u"ID_CFOP"_s, &lstCFOP},
                               // TX_INDICACAO is a column of the client's own.
                               {u"TX_NOME_INDICACAO"_s, u"ID_INDICACAO"_s, &lstIndicacoes}});
    // Each row gives the AddLookupField arguments in order: the new field, the client's key field,
    // the list dataset, the matching key in that list and the list column shown. The revenue and
    // credit accounts both match on ID_PLANOCONTA, but in different lists.
    struct Conta {
        const char16_t *campo;
        const char16_t *chave;
        Query *lista;
        const char16_t *chaveLista;
        const char16_t *nome;
    };
    for (const Conta &conta :
         {Conta{u"TX_FORMARECEBIMENTO", u"ID_FORMARECEBIMENTO", &tblFormasRecebimento, u"ID_FORMARECEBIMENTO",
                u"TX_DESCRICAO"},
          Conta{u"TX_PRAZORECEBIMENTO", u"ID_PRAZORECEBIMENTO", &tblPrazosRecebimento, u"ID_PRAZORECEBIMENTO",
                u"TX_DESCRICAO"},
          Conta{u"TX_CENTROCUSTO", u"ID_CENTROCUSTO", &tblCentrosCusto, u"ID_CENTROCUSTO", u"TX_TITULO"},
          Conta{u"TX_CONTA_RECEITA", u"ID_CONTA_RECEITA", &tblContasReceitas, u"ID_PLANOCONTA", u"TX_TITULO"},
          Conta{u"TX_CONTA_CREDITO", u"ID_CONTA_CREDITO", &tblContasCorrente, u"ID_PLANOCONTA", u"TX_TITULO"}})
        tblClientes.AddLookupField(QString::fromUtf16(conta.campo), QString::fromUtf16(conta.chave), *conta.lista,
                                   QString::fromUtf16(conta.chaveLista), QString::fromUtf16(conta.nome));
    // tblClientesCalcFields writes exactly these four fields by name, so a new calculated field
    // needs both a declaration here and a line there.
    tblClientes.AddCalculatedField(u"TX_NOME_COMPLETO"_s, FieldType::String, 60);
    tblClientes.AddCalculatedField(u"TX_INSCRICAO"_s, FieldType::String, 20);
    tblClientes.AddCalculatedField(u"TX_ENDERECO_COMPLETO"_s, FieldType::String, 100);
    tblClientes.AddCalculatedField(u"TX_ESTADOCIVIL"_s, FieldType::String, 20);
    tblClientes.OnCalcFields = [this](Dataset &d) { tblClientesCalcFields(d); };
    // Clients looked up by their account get the same key, defaults, code rule and post handlers
    // as tblClientes through regrasClientes, but none of its lookups or calculated fields.
    Declarar(qryClientePorConta, u"qryClientePorConta"_s,
            u"SELECT * FROM QSV_CLIENTES WHERE ID_PLANOCONTA = :ID_PLANOCONTA"_s);
    regrasClientes(qryClientePorConta);

    // The references bind each row to the member datasets themselves. `ordem` is the last argument
    // to detalheComId even though it is declared fifth.
    struct Detalhe {
        Query &detalhe;
        const char16_t *nome;
        const char16_t *tabela;
        const char16_t *id;
        const char16_t *ordem;
        Query &mestre;
        const char16_t *chaveMestre;
    };
    // Contacts sort on TP_PRINCIPAL descending, so the rows with the highest flag value come
    // first. SPC entries sort by their date, and the other details sort by their own key.
    for (const Detalhe &d :
         {Detalhe{tblClientesContatos, u"tblClientesContatos", u"QSV_CLIENTES_CONTATOS", u"ID_CONTATO",
                  u"TP_PRINCIPAL DESC", tblClientes, u"ID_CLIENTE"},
          Detalhe{tblClientesComerciais, u"tblClientesComerciais", u"QSV_CLIENTES_COMERCIAIS", u"ID_REFERENCIA",
                  u"ID_REFERENCIA", tblClientes, u"ID_CLIENTE"},
          Detalhe{tblClientesBancos, u"tblClientesBancos", u"QSV_CLIENTES_BANCOS", u"ID_REFERENCIA", u"ID_REFERENCIA",
                  tblClientes, u"ID_CLIENTE"},
          Detalhe{tblClientesCheques, u"tblClientesCheques", u"QSV_CLIENTES_CHEQUES", u"ID_CHEQUE", u"ID_CHEQUE",
                  tblClientes, u"ID_CLIENTE"},
          Detalhe{tblClientesSpc, u"tblClientesSpc", u"QSV_CLIENTES_SPC", u"ID_SPC", u"DT_SPC", tblClientes,
                  u"ID_CLIENTE"},
          Detalhe{tblFornecedoresContatos, u"tblFornecedoresContatos", u"QSV_FORNECEDORES_CONTATOS", u"ID_CONTATO",
                  u"TP_PRINCIPAL DESC", tblFornecedores, u"ID_FORNECEDOR"},
          Detalhe{tblFornecedoresComerciais, u"tblFornecedoresComerciais", u"QSV_FORNECEDORES_COMERCIAIS",
                  u"ID_REFERENCIA", u"ID_REFERENCIA", tblFornecedores, u"ID_FORNECEDOR"},
          Detalhe{tblFornecedoresBancos, u"tblFornecedoresBancos", u"QSV_FORNECEDORES_BANCOS", u"ID_REFERENCIA",
                  u"ID_REFERENCIA", tblFornecedores, u"ID_FORNECEDOR"}})
        detalheComId(d.detalhe, QString::fromUtf16(d.nome), QString::fromUtf16(d.tabela), QString::fromUtf16(d.id),
                     d.mestre, QString::fromUtf16(d.chaveMestre), QString::fromUtf16(d.ordem))
            .MestreAntes(d.mestre)
            .Carimbo();
    // The LEFT JOIN brings in the related client's name, trade name and code through ID_RELACAO,
    // and keeps relation rows whose related client has no row, with those columns null.
    const QString relacoes = u"SELECT R.*, C.TX_NOME, C.TX_FANTASIA, C.CD_CLIENTE FROM QSV_CLIENTES_RELACOES R "
                             "LEFT JOIN QSV_CLIENTES C ON C.ID_CLIENTE = R.ID_RELACAO "_s;
    // The select, the WHERE clause with its master parameter, the table written to and its alias R
    // are passed separately, and ID_ITEM is passed as the key.
    quistavell::comNomes(tblClientesRelacoes, u"tblClientesRelacoes"_s, relacoes,
                         u"WHERE R.ID_CLIENTE = :ID_CLIENTE ORDER BY C.TX_NOME"_s, u"QSV_CLIENTES_RELACOES"_s, u"R"_s,
                         u"ID_ITEM"_s, &tblClientes, u"ID_CLIENTE"_s)
        .MestreAntes(tblClientes)
        .Carimbo();

    Declarar(tblFornecedores, u"tblFornecedores"_s, u"SELECT * FROM QSV_FORNECEDORES ORDER BY TX_NOME"_s);
    m_ordens[&tblFornecedores] = u"QSV_FORNECEDORES"_s;
    regrasFornecedores(tblFornecedores);
    Declarar(qryFornecedorPorConta, u"qryFornecedorPorConta"_s,
            u"SELECT * FROM QSV_FORNECEDORES WHERE ID_PLANOCONTA = :ID_PLANOCONTA"_s);
    regrasFornecedores(qryFornecedorPorConta);

    // The products bought from the supplier; the row's key is the product
    // and the supplier, the supplier coming from the link.
    RegrasDataset(DeclararDetalhe(tblFornecedoresProdutos, u"tblFornecedoresProdutos"_s,
                                 u"SELECT PF.*, P.TX_DESCRICAO FROM OVN_PRODUTOS_FORNECEDORES PF "
                                 "LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = PF.ID_PRODUTO "
                                 "WHERE PF.ID_FORNECEDOR = :ID_FORNECEDOR ORDER BY P.TX_DESCRICAO"_s,
                                 tblFornecedores, u"ID_FORNECEDOR"_s))
        .MestreAntes(tblFornecedores)
        .Carimbo();
    // The select joins the product description, so writes are sent only to
    // OVN_PRODUTOS_FORNECEDORES. A row is reread by its pair of product and supplier, because the
    // row has no key of its own.
    tblFornecedoresProdutos.SetUpdateTable(u"OVN_PRODUTOS_FORNECEDORES"_s);
    tblFornecedoresProdutos.SetRefreshSQL(u"SELECT PF.*, P.TX_DESCRICAO FROM OVN_PRODUTOS_FORNECEDORES PF "
                                          "LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = PF.ID_PRODUTO "
                                          "WHERE PF.ID_PRODUTO = :ID_PRODUTO AND PF.ID_FORNECEDOR = :ID_FORNECEDOR"_s);
}

// Applied to both tblClientes and qryClientePorConta, so a change here reaches both. Each call
// assigns OnNewRecord, replacing any handler set earlier on that dataset.
void TdtmQuistavell::regrasClientes(Query &clientes)
{
    // A new client starts with both address flags "S", so copiarEnderecoPrincipal fills the
    // billing and delivery addresses from the main one until a flag is changed. The registration
    // date takes Hoje(), while a supplier's takes Agora().
    RegrasDataset(clientes)
        .Id(u"ID_CLIENTE"_s, u"QSV_CLIENTES"_s)
        .Padrao(u"TP_CADASTRO"_s, u"O"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"TP_TABELA"_s, u"A"_s)
        .Padrao(u"DT_CADASTRO"_s, [this] { return QVariant(Hoje().toQDateTime()); })
        .Padrao(u"TP_COB_PRINCIPAL"_s, u"S"_s)
        .Padrao(u"TP_ENT_PRINCIPAL"_s, u"S"_s);
    clientes.OnNewRecord = [this](Dataset &d) { tblClientesAfterInsert(d); };
    ligarContaDoCadastro(clientes, [this](Dataset &d) { tblClientesBeforePost(d); });
    // A new client's code: the next number of its key when numbering is
    // automatic and none was typed.
    clientes.AddBeforePostRule([](Dataset &d) {
        // Only inserts get a code, so editing an existing client never renumbers it.
        if (d.State() != DatasetState::Insert)
            return;
        TdtmSistema *sistema = dtmSistema();
        Field &codigo = d.FieldByName(u"CD_CLIENTE"_s);
        // A typed code is kept; blanks alone count as empty. If GerarNumero returns an empty
        // string, the code stays blank.
        if (codigo.AsString().trimmed().isEmpty()) {
            const QString numero = sistema->GerarNumero(u"QSV_CLIENTES"_s);
            if (!numero.isEmpty())
                codigo.SetAsString(numero);
        }
        // In NIBRA a numeric code is padded to six digits, so " 42" becomes "000042". A code
        // longer than six digits keeps its digits, and a non-numeric code is left unchanged.
        if (sistema->Modulo == u"NIBRA") {
            bool numerico = false;
            const qint64 valor = codigo.AsString().trimmed().toLongLong(&numerico);
            if (numerico)
                codigo.SetAsString(u"%1"_s.arg(valor, 6, 10, QLatin1Char('0')));
            // The company table is opened on demand so its current record can be read. A NIBRA
            // client's CD_CIDADE is always overwritten with the company's, even when one was
            // typed.
            if (!sistema->tblEmpresa.Active())
                sistema->tblEmpresa.Open();
            d.FieldByName(u"CD_CIDADE"_s).SetValue(sistema->tblEmpresa.FieldByName(u"CD_CIDADE"_s).Value());
        }
    });
    RegrasDataset(clientes).Carimbo();
}

// Defaults depend on the module. MORVEK and VOLMERI clients start as type "F" with the default
// nationality and birthplace. In QZV the cost centre comes from CentroCustoPontoVenda only when
// that callable is set. CadastroFuncionario "S" then overrides the "O" default of TP_CADASTRO in
// any module.
void TdtmQuistavell::tblClientesAfterInsert(Dataset &clientes)
{
    const QString modulo = dtmSistema()->Modulo;
    if (modulo == u"MORVEK" || modulo == u"VOLMERI") {
        clientes.FieldByName(u"TP_CLIENTE"_s).SetAsString(u"F"_s);
        clientes.FieldByName(u"TX_NACIONALIDADE"_s).SetAsString(NacionalidadePadrao);
        clientes.FieldByName(u"TX_NATURALIDADE"_s).SetAsString(NaturalidadePadrao);
    } else if (modulo == u"QZV" && CentroCustoPontoVenda) {
        clientes.FieldByName(u"ID_CENTROCUSTO"_s).SetValue(CentroCustoPontoVenda());
    }
    if (CadastroFuncionario == u"S")
        clientes.FieldByName(u"TP_CADASTRO"_s).SetAsString(u"F"_s);
}

// When postandoJunto reports true, both the address copies and cadastroBeforePost are skipped. The
// copies run first so that cadastroBeforePost sees the filled billing and delivery fields.
void TdtmQuistavell::tblClientesBeforePost(Dataset &clientes)
{
    if (postandoJunto(clientes))
        return;
    copiarEnderecoPrincipal(clientes, u"COB"_s);
    copiarEnderecoPrincipal(clientes, u"ENT"_s);
    cadastroBeforePost(clientes);
}

// TX_INSCRICAO shows TX_IM unless it is empty, otherwise TX_IE. With TX_NOME " Ana " and
// TX_FANTASIA "Loja", TX_NOME_COMPLETO is "Ana (Loja)"; with a blank trade name, TX_NOME is shown
// untrimmed. With NR_NUMERO 12, "Rua A" and "ap 3" give "Rua A 12 ap 3", while a number of 0 is
// left out, giving "Rua A ap 3", or "Rua A " with no complement.
void TdtmQuistavell::tblClientesCalcFields(Dataset &clientes)
{
    auto texto = [&](const char16_t *campo) { return clientes.FieldByName(QString::fromUtf16(campo)).AsString(); };
    const QString inscricaoMunicipal = texto(u"TX_IM");
    clientes.FieldByName(u"TX_INSCRICAO"_s).SetAsString(inscricaoMunicipal.isEmpty() ? texto(u"TX_IE")
                                                                                    : inscricaoMunicipal);
    const QString fantasia = texto(u"TX_FANTASIA").trimmed();
    clientes.FieldByName(u"TX_NOME_COMPLETO"_s)
        .SetAsString(fantasia.isEmpty() ? texto(u"TX_NOME") : texto(u"TX_NOME").trimmed() + u" ("_s + fantasia + u")"_s);
    const int numero = clientes.FieldByName(u"NR_NUMERO"_s).AsInteger();
    clientes.FieldByName(u"TX_ENDERECO_COMPLETO"_s)
        .SetAsString(numero != 0
                         ? texto(u"TX_ENDERECO") + u' ' + QString::number(numero) + u' ' + texto(u"TX_COMPLEMENTO")
                         : texto(u"TX_ENDERECO") + u' ' + texto(u"TX_COMPLEMENTO"));
    clientes.FieldByName(u"TX_ESTADOCIVIL"_s).SetAsString(estadoCivil(texto(u"TP_ESTADOCIVIL")));
}

// Suppliers keep no address copies and no postandoJunto check: cadastroBeforePost is wired in
// directly.
void TdtmQuistavell::regrasFornecedores(Query &fornecedores)
{
    RegrasDataset(fornecedores)
        .Id(u"ID_FORNECEDOR"_s, u"QSV_FORNECEDORES"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"DT_CADASTRO"_s, [this] { return QVariant(Agora().toQDateTime()); });
    ligarContaDoCadastro(fornecedores, [this](Dataset &d) { cadastroBeforePost(d); });
    // Unlike a client's, an automatic number replaces a typed code.
    RegrasDataset(fornecedores).Codigo(u"CD_FORNECEDOR"_s, u"QSV_FORNECEDORES"_s).Carimbo();
}
