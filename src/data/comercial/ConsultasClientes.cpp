/*
 * Client queries and maintenance over QSV_CLIENTES on the system connection: duplicate-document
 * and similar-name checks, value lists for the place columns, filtered selections, IBGE code
 * fill-in and export. Column names enter the SQL text only after an assertion limits them to a
 * fixed set, and typed values go through parameters. AplicarFiltrosClientes is the one filter
 * builder, used by SelecaoClientes and by both shapes of the export, so a filter added there
 * reaches all of them.
 */
#include "data/comercial/ConsultasClientes.h"

#include "core/udtmSistema.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

namespace {

Connection &conexaoClientes()
{
    return dtmSistema()->IBODatabase;
}

// Only the window's fixed column names reach the SQL text.
bool campoCliente(const QString &campo, std::initializer_list<const char16_t *> permitidos)
{
    // The comparison is exact and case-sensitive.
    for (const char16_t *permitido : permitidos)
        if (campo == QStringView(permitido))
            return true;
    return false;
}

} // namespace

bool DocumentoClienteCadastrado(const QString &campo, const QString &documento)
{
    Q_ASSERT(campoCliente(campo, {u"TX_CPF", u"TX_CNPJ"}));
    Query consulta(conexaoClientes());
    // COUNT always returns one row, so the field is read without an empty check.
    consulta.SetSQL(u"SELECT COUNT(*) AS NR_QUANTIDADE FROM QSV_CLIENTES WHERE %1 = :DOCUMENTO"_s.arg(campo));
    consulta.ParamByName(u"DOCUMENTO"_s).SetAsString(documento);
    consulta.Open();
    return consulta.FieldByName(u"NR_QUANTIDADE"_s).AsInteger() > 0;
}

std::optional<QString> NomeClienteSemelhante(const QString &campo, const QString &texto)
{
    Q_ASSERT(campoCliente(campo, {u"TX_NOME", u"TX_FANTASIA"}));
    Query consulta(conexaoClientes());
    // The collation lets UPPER fold accented letters, and FIRST 1 returns a single match in no set
    // order.
    consulta.SetSQL(u"SELECT FIRST 1 CD_CLIENTE, %1 AS TX_ACHADO FROM QSV_CLIENTES "
                    "WHERE UPPER(%1 COLLATE PXW_INTL850) LIKE :TEXTO ESCAPE '!'"_s.arg(campo));
    // Typed wildcards stay text.
    QString padrao = texto.toUpper();
    // The escape character is doubled first, so that escapes added later are not doubled: "50%_a"
    // becomes 50!%!_A, and the trailing % makes it a prefix match.
    padrao.replace(u"!"_s, u"!!"_s).replace(u"%"_s, u"!%"_s).replace(u"_"_s, u"!_"_s);
    consulta.ParamByName(u"TEXTO"_s).SetAsString(padrao + u"%"_s);
    consulta.Open();
    if (consulta.IsEmpty())
        return std::nullopt;
    return consulta.FieldByName(u"TX_ACHADO"_s).AsString();
}

void AbrirValoresClientes(Query &lista, const QString &campo)
{
    Q_ASSERT(campoCliente(campo, {u"TX_BAIRRO", u"TX_CIDADE", u"TX_ESTADO"}));
    lista.Close();
    // Each distinct value comes with its client count; clients with a null value form one group.
    lista.SetSQL(u"SELECT %1, COUNT(*) AS NR_QUANTIDADE FROM QSV_CLIENTES GROUP BY %1 ORDER BY %1"_s.arg(campo));
    lista.Open();
}

void SelecionarClientesSituacao(Query &clientes, const QString &situacao)
{
    clientes.Close();
    clientes.SetSQL(u"SELECT * FROM QSV_CLIENTES WHERE TP_SITUACAO = :SITUACAO ORDER BY TX_NOME"_s);
    clientes.ParamByName(u"SITUACAO"_s).SetAsString(situacao);
    clientes.Open();
}

void SelecionarClientesSemIbge(Query &clientes)
{
    clientes.Close();
    clientes.SetSQL(u"SELECT * FROM QSV_CLIENTES WHERE CD_CIDADE IS NULL ORDER BY TX_NOME"_s);
    clientes.Open();
}

QString FiltroClientesSemEmail()
{
    // An empty string and a null both count as having no e-mail.
    return u"(TX_EMAIL = '') OR (TX_EMAIL IS NULL)"_s;
}

int VerificarCodigosIbge(Query &clientes)
{
    // All updates commit together after the walk.
    TransactionScope escopo(clientes.connection());
    Query cidades(clientes.connection());
    cidades.SetSQL(u"SELECT CD_IBGE FROM PLK_CIDADES WHERE UPPER(TX_NOME COLLATE PXW_INTL850) = :CIDADE"_s);
    int atualizados = 0;
    for (clientes.First(); !clientes.Eof(); clientes.Next()) {
        // The name is trimmed and uppercased to match the uppercased, collated city names.
        const QString cidade = clientes.FieldByName(u"TX_CIDADE"_s).AsString().trimmed().toUpper();
        if (cidade.isEmpty())
            continue;
        cidades.Close();
        cidades.ParamByName(u"CIDADE"_s).SetAsString(cidade);
        cidades.Open();
        cidades.Last();
        // Only a single match is written: a name held by two municipalities, or not found, leaves
        // CD_CIDADE as it is.
        if (cidades.RecordCount() != 1)
            continue;
        clientes.Edit();
        clientes.FieldByName(u"CD_CIDADE"_s).SetValue(cidades.FieldByName(u"CD_IBGE"_s).Value());
        clientes.Post();
        // Every client with a city is looked up, including clients that already have a code, and
        // each write is counted.
        ++atualizados;
    }
    escopo.Commit();
    return atualizados;
}

bool LerNumeroFiltro(const QString &texto, QVariant &numero)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty()) {
        numero = QVariant();
        // Empty text is a valid null filter.
        return true;
    }
    bool ok = false;
    const int valor = limpo.toInt(&ok);
    if (!ok)
        return false;
    numero = valor;
    return true;
}

void AplicarFiltrosClientes(SelecaoFiltrada &selecao, const FiltrosClientes &filtros, const QString &tabela)
{
    // tabela prefixes each column name; the birthday expressions always name QSV_CLIENTES in full.
    const auto coluna = [&tabela](const char16_t *nome) { return tabela + QString::fromUtf16(nome); };
    selecao.Igual(coluna(u"TP_SITUACAO"), filtros.situacao)
        .Contem(coluna(u"TX_NOME"), filtros.nome)
        .Contem(coluna(u"TX_ENDERECO"), filtros.endereco)
        .Contem(coluna(u"TX_TELEFONE"), filtros.telefone)
        .Contem(coluna(u"TX_BAIRRO"), filtros.bairro)
        .Contem(coluna(u"TX_CIDADE"), filtros.cidade)
        .IgualTexto(coluna(u"TX_ESTADO"), filtros.estado)
        .Comparar(u"EXTRACT(DAY FROM QSV_CLIENTES.DT_NASCIMENTO)"_s, u">="_s, filtros.diaInicial)
        .Comparar(u"EXTRACT(DAY FROM QSV_CLIENTES.DT_NASCIMENTO)"_s, u"<="_s, filtros.diaFinal)
        .Comparar(u"EXTRACT(MONTH FROM QSV_CLIENTES.DT_NASCIMENTO)"_s, u"="_s, filtros.mes)
        .Igual(coluna(u"ID_PERFIL"), filtros.perfil)
        .Igual(coluna(u"ID_VENDEDOR"), filtros.vendedor)
        .Igual(coluna(u"ID_CENTROCUSTO"), filtros.centroCusto)
        .Igual(coluna(u"ID_SEGMENTO"), filtros.segmento)
        .Condicao(coluna(u"ID_CLIENTE") + u" IN (SELECT ID_CLIENTE FROM OVN_CLIENTES_MOVIMENTO "
                                          "WHERE DT_VENDA >= ? AND DT_VENDA <= ?)"_s,
                  {filtros.vendasInicio, filtros.vendasFim});
}

SelecaoFiltrada SelecaoClientes(const FiltrosClientes &filtros)
{
    SelecaoFiltrada selecao(u"SELECT * FROM QSV_CLIENTES WHERE 1=1"_s);
    AplicarFiltrosClientes(selecao, filtros);
    // A month filter sorts by birth date.
    if (FiltroPreenchido(filtros.mes))
        selecao.Ordenar(u"DT_NASCIMENTO"_s);
    return selecao;
}

void AbrirExportacaoClientes(Query &exportacao, const FiltrosClientes &filtros, bool cadastroCompleto)
{
    exportacao.Close();
    QVariantMap parametros;
    QString sql;
    if (cadastroCompleto) {
        SelecaoFiltrada completo(
            u"SELECT QSV_CLIENTES.TX_NOME AS NOME, QSV_CLIENTES.TX_FANTASIA AS FANTASIA, "
            "QSV_CLIENTES.TX_ENDERECO AS ENDERECO, QSV_CLIENTES.NR_NUMERO AS NUMERO, "
            "QSV_CLIENTES.TX_COMPLEMENTO AS COMPLEMENTO, QSV_CLIENTES.TX_BAIRRO AS BAIRRO, "
            "QSV_CLIENTES.TX_CIDADE AS CIDADE, QSV_CLIENTES.TX_ESTADO AS ESTADO, QSV_CLIENTES.TX_CEP AS CEP, "
            "QSV_CLIENTES.TX_TELEFONE AS TELEFONE, QSV_CLIENTES.TX_CELULAR AS CELULAR, "
            "QSV_CLIENTES.TX_EMAIL AS EMAIL, QSV_CLIENTES.TX_WEBSITE AS WEBSITE, QSV_CLIENTES.TX_CNPJ AS CNPJ, "
            "QSV_CLIENTES.TX_IE AS IE, QSV_CLIENTES.TP_SITUACAO AS SITUACAO, PLK_SEGMENTOS.TX_DESCRICAO AS SEGMENTO, "
            "PLK_ATIVIDADES.TX_DESCRICAO AS ATIVIDADE FROM QSV_CLIENTES "
            "LEFT OUTER JOIN PLK_SEGMENTOS ON PLK_SEGMENTOS.ID_SEGMENTO = QSV_CLIENTES.ID_SEGMENTO "
            "LEFT OUTER JOIN PLK_ATIVIDADES ON PLK_ATIVIDADES.ID_ATIVIDADE = QSV_CLIENTES.ID_ATIVIDADE WHERE 1=1"_s);
        AplicarFiltrosClientes(completo, filtros, u"QSV_CLIENTES."_s);
        completo.Ordenar(u"QSV_CLIENTES.TX_NOME"_s);
        sql = completo.Sql();
        parametros = completo.Parametros();
    } else {
        SelecaoFiltrada clientes(u"SELECT TX_EMAIL AS EMAIL, TX_NOME AS NOME FROM QSV_CLIENTES WHERE 1=1"_s,
                                 u"CLIENTE_"_s);
        AplicarFiltrosClientes(clientes, filtros);
        SelecaoFiltrada contatos(u"SELECT QSV_CLIENTES_CONTATOS.TX_EMAIL AS EMAIL, QSV_CLIENTES.TX_NOME AS NOME "
                                 "FROM QSV_CLIENTES, QSV_CLIENTES_CONTATOS "
                                 "WHERE QSV_CLIENTES.ID_CLIENTE = QSV_CLIENTES_CONTATOS.ID_CLIENTE"_s,
                                 u"CONTATO_"_s);
        AplicarFiltrosClientes(contatos, filtros, u"QSV_CLIENTES."_s);
        // UNION drops repeated e-mail and name pairs across clients and contacts.
        sql = clientes.Sql() + u" UNION "_s + contatos.Sql();
        parametros = clientes.Parametros();
        // A key present in both maps takes the contacts' value.
        parametros.insert(contatos.Parametros());
    }
    exportacao.SetSQL(sql);
    // Every collected parameter is bound by name before opening.
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        exportacao.ParamByName(it.key()).SetValue(it.value());
    exportacao.Open();
}
