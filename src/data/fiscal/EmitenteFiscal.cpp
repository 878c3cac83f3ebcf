// The issuer of the fiscal documents, from the company row or, in
// multi-company mode, from a sales series.

#include "data/fiscal/EmitenteFiscal.h"

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <initializer_list>

namespace {

// Reads a column of the current row by name as text with surrounding whitespace trimmed, so blanks
// stored around a value never reach the issuer; every issuer field goes through here.
QString textoEmitente(const Query &Linha, const char *Coluna)
{
    return Linha.FieldByName(QLatin1String(Coluna)).AsString().trimmed();
}

// The issuer's columns of a row: each member and the column that holds it.
struct ColunaEmitente {
    // A pointer to one QString member of TEmitenteFiscal, so a list of these pairs can say which
    // column fills which member and one loop can assign them all.
    QString TEmitenteFiscal::*membro;
    const char *coluna;
};

// Assigns each listed column to its member. Members that are not listed keep their value, so
// several calls can fill different members from different rows.
void lerColunasEmitente(const Query &Linha, std::initializer_list<ColunaEmitente> Colunas, TEmitenteFiscal &Emitente)
{
    for (const ColunaEmitente &c : Colunas)
        Emitente.*c.membro = textoEmitente(Linha, c.coluna);
}

using E = TEmitenteFiscal;

} // namespace

TEmitenteFiscal LerEmitenteFiscal(Connection &Conexao, int IdSerie)
{
    // Starts with MultiEmpresa false and every text empty; whatever no row supplies stays that
    // way.
    TEmitenteFiscal e;
    Query configuracao(Conexao);
    configuracao.SetSQL(QStringLiteral("SELECT TP_MULTI_EMPRESA, TX_NFE_CERTIFICADO, TX_NFE_ESTADO, TP_NFE_AMBIENTE "
                                       "FROM OVN_CONFIGURACAO"));
    configuracao.Open();
    // Multi-company mode needs a configuration row whose TP_MULTI_EMPRESA reads exactly "S" after
    // trimming. With no configuration row, the company mode is used.
    e.MultiEmpresa = !configuracao.IsEmpty() && textoEmitente(configuracao, "TP_MULTI_EMPRESA") == u"S";
    Query empresa(Conexao);
    empresa.SetSQL(QStringLiteral("SELECT * FROM SIS_EMPRESA"));
    empresa.Open();
    // Email is read before the modes split, so both modes take it from the company row.
    if (!empresa.IsEmpty())
        e.Email = textoEmitente(empresa, "TX_EMAIL");

    if (!e.MultiEmpresa) {
        // In company mode, the certificate, service state and environment come from the
        // configuration and the identity and address from the company row. Either row missing
        // leaves its fields empty, and IdSerie is not used.
        if (!configuracao.IsEmpty())
            lerColunasEmitente(configuracao,
                               {{&E::Certificado, "TX_NFE_CERTIFICADO"}, {&E::UFServico, "TX_NFE_ESTADO"},
                                {&E::Ambiente, "TP_NFE_AMBIENTE"}},
                               e);
        if (!empresa.IsEmpty())
            lerColunasEmitente(empresa,
                               {{&E::CNPJ, "TX_CNPJ"}, {&E::IE, "TX_IE"}, {&E::Nome, "TX_NOME"},
                                {&E::Fantasia, "TX_FANTASIA"}, {&E::Telefone, "TX_TELEFONE"}, {&E::CEP, "TX_CEP"},
                                {&E::Endereco, "TX_ENDERECO"}, {&E::Complemento, "TX_COMPLEMENTO"},
                                {&E::Bairro, "TX_BAIRRO"}, {&E::CodigoCidade, "CD_CIDADE"}, {&E::Cidade, "TX_CIDADE"},
                                {&E::UF, "TX_ESTADO"}, {&E::Numero, "NR_NUMERO"}},
                               e);
        return e;
    }

    // Only in multi-company mode does IdSerie matter, as a bound parameter choosing the series
    // row.
    Query serie(Conexao);
    serie.SetSQL(QStringLiteral("SELECT * FROM OVN_SERIES WHERE ID_SERIE = :ID"));
    serie.ParamByName(QStringLiteral("ID")).SetAsInteger(IdSerie);
    serie.Open();
    // With no such series, only MultiEmpresa and Email are set. Otherwise the series supplies
    // every other field, its TX_DESCRICAO as the name.
    if (serie.IsEmpty())
        return e;
    // The series' state is both the endpoints' and the address's.
    lerColunasEmitente(serie,
                       {{&E::Certificado, "TX_NFE_CERTIFICADO"}, {&E::UFServico, "TX_ESTADO"}, {&E::UF, "TX_ESTADO"},
                        {&E::Ambiente, "TP_NFE_AMBIENTE"}, {&E::CNPJ, "TX_CNPJ"}, {&E::IE, "TX_IE"},
                        {&E::Nome, "TX_DESCRICAO"}, {&E::Fantasia, "TX_FANTASIA"}, {&E::Telefone, "TX_TELEFONE"},
                        {&E::CEP, "TX_CEP"}, {&E::Endereco, "TX_ENDERECO"}, {&E::Complemento, "TX_COMPLEMENTO"},
                        {&E::Bairro, "TX_BAIRRO"}, {&E::CodigoCidade, "CD_CIDADE"}, {&E::Cidade, "TX_CIDADE"},
                        {&E::Numero, "NR_NUMERO"}},
                       e);
    return e;
}
