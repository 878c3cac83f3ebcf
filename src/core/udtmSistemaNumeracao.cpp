// Ids, document numbering, access check and the server's clock of the system
// data module.

#include "core/udtmSistema.h"

#include "core/ComandosSql.h"
#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/TransactionScope.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// The longest a single try waits for a row that another workstation holds.
constexpr int EsperaLinhaSegundos = 10;

QString cincoDigitos(qint64 numero)
{
    return FormatFloat(QStringLiteral("00000"), double(numero));
}

qint64 comoNumero(const QString &texto)
{
    bool numero = false;
    const qint64 valor = texto.trimmed().toLongLong(&numero);
    return numero ? valor : 0;
}

struct LinhaNumeracao {
    bool existe = false;
    bool automatica = false;
    QString numero;
};

// The numbering row of a key; `bloquear` holds it until the transaction
// ends, so that no other workstation reads the same number.
LinhaNumeracao lerNumeracao(Connection &conexao, const QString &chave, bool bloquear)
{
    Query linha(conexao);
    linha.SetSQL(QStringLiteral("SELECT TP_AUTOMATICO, CD_NUMERACAO FROM SIS_NUMERACAO WHERE TX_TABELA = :CHAVE")
                 + (bloquear ? QStringLiteral(" WITH LOCK") : QString()));
    linha.ParamByName(QStringLiteral("CHAVE")).SetAsString(chave);
    linha.Open();
    LinhaNumeracao resultado;
    resultado.existe = !linha.IsEmpty();
    resultado.automatica = linha.FieldByName(QStringLiteral("TP_AUTOMATICO")).AsString() == u"S";
    resultado.numero = linha.FieldByName(QStringLiteral("CD_NUMERACAO")).AsString();
    return resultado;
}

} // namespace

Connection &TdtmSistema::conexaoContadores()
{
    if (!m_contadores) {
        m_contadores = std::make_unique<Connection>();
        m_contadores->SetDatabaseName(IBODatabase.DatabaseName());
        m_contadores->SetUser(m_usuarioBanco);
        m_contadores->SetPassword(m_senhaBanco);
        // Another workstation on the same counter is no error: the
        // transaction is tried again. Everything else is handled as usual.
        m_contadores->SetErrorHandler([this](const DatabaseError &error) {
            if (!error.ignored() && error.anotherTransactionInTheWay())
                return ErrorDecision::Raise;
            return IBODatabaseError(*m_contadores, error);
        });
    }
    if (!m_contadores->Connected())
        m_contadores->Connect();
    return *m_contadores;
}

void TdtmSistema::repetirEmTransacao(Connection &conexao, const std::function<void()> &trabalho)
{
    const qint64 limiteMs = qint64(std::max(EsperaContadorSegundos, 0)) * 1000;
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
        try {
            TransactionScope transacao(conexao);
            trabalho();
            transacao.Commit();
            return;
        } catch (const DatabaseError &) {
            if (tempo.elapsed() >= limiteMs)
                throw;
        }
    }
}

template <class Trabalho>
auto TdtmSistema::emTransacaoContador(Trabalho &&trabalho) -> decltype(trabalho())
{
    Connection &conexao = conexaoContadores();
    conexao.SetLockTimeout(std::min(EsperaContadorSegundos, EsperaLinhaSegundos));
    decltype(trabalho()) resultado{};
    try {
        repetirEmTransacao(conexao, [&] { resultado = trabalho(); });
    } catch (const DatabaseError &error) {
        // Held for too long: the handler tells the user, and the caller
        // never receives an id or number that was not stored.
        IBODatabaseError(conexao, error);
        throw EAbort();
    }
    return resultado;
}

int TdtmSistema::GerarID(const QString &chave)
{
    return emTransacaoContador([&] {
        Connection &conexao = *m_contadores;
        const QVariantMap parametros{{QStringLiteral("CHAVE"), chave},
                                     {QStringLiteral("AGORA"), Now().toQDateTime()}};
        // Moved and read in one statement: the row stays held by this
        // transaction until it commits, so no other workstation gets the id.
        Query contador(conexao);
        contador.SetSQL(QStringLiteral("UPDATE SIS_CODIGOS SET ID_CODIGO = COALESCE(ID_CODIGO, 0) + 1, "
                                       "DT_ATUALIZACAO = :AGORA WHERE TX_TABELA = :CHAVE RETURNING ID_CODIGO"));
        VincularParametros(contador, parametros);
        contador.ExecSQL();
        if (contador.RowsAffected() == 0) {
            ExecutarComando(conexao,
                     QStringLiteral("INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO, DT_ATUALIZACAO) "
                                    "VALUES (:CHAVE, 1, :AGORA)"),
                     parametros);
            return 1;
        }
        return contador.Returned(QStringLiteral("ID_CODIGO")).toInt();
    });
}

QString TdtmSistema::GerarNumero(const QString &chave)
{
    return emTransacaoContador([&]() -> QString {
        Connection &conexao = *m_contadores;
        const LinhaNumeracao linha = lerNumeracao(conexao, chave, true);
        if (linha.existe && !linha.automatica)
            return QString();
        const QString numero = linha.existe ? cincoDigitos(comoNumero(linha.numero) + 1) : cincoDigitos(1);
        const QVariantMap parametros{{QStringLiteral("CHAVE"), chave},
                                     {QStringLiteral("NUMERO"), numero},
                                     {QStringLiteral("USUARIO"), IdUsuario},
                                     {QStringLiteral("AGORA"), Now().toQDateTime()}};
        if (linha.existe)
            ExecutarComando(conexao,
                     QStringLiteral("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = :NUMERO, ID_USUARIO = :USUARIO, "
                                    "DT_ATUALIZACAO = :AGORA WHERE TX_TABELA = :CHAVE"),
                     parametros);
        else
            ExecutarComando(conexao,
                     QStringLiteral("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO, ID_USUARIO, "
                                    "DT_ATUALIZACAO) VALUES (:CHAVE, :NUMERO, 'S', :USUARIO, :AGORA)"),
                     parametros);
        return numero;
    });
}

bool TdtmSistema::EhUltimoNumero(const QString &chave, const QString &codigo)
{
    const LinhaNumeracao linha = lerNumeracao(IBODatabase, chave, false);
    if (!linha.existe)
        return false;
    // Manual numbering never blocks a deletion.
    return !linha.automatica || linha.numero == codigo;
}

bool TdtmSistema::DevolverNumero(const QString &chave, const QString &codigo)
{
    return emTransacaoContador([&] {
        Connection &conexao = *m_contadores;
        const LinhaNumeracao linha = lerNumeracao(conexao, chave, true);
        if (!linha.existe)
            return false;
        if (!linha.automatica)
            return true;
        if (linha.numero != codigo)
            return false;
        ExecutarComando(conexao,
                 QStringLiteral("UPDATE SIS_NUMERACAO SET CD_NUMERACAO = :NUMERO, ID_USUARIO = :USUARIO, "
                                "DT_ATUALIZACAO = :AGORA WHERE TX_TABELA = :CHAVE"),
                 {{QStringLiteral("CHAVE"), chave},
                  {QStringLiteral("NUMERO"), cincoDigitos(comoNumero(codigo) - 1)},
                  {QStringLiteral("USUARIO"), IdUsuario},
                  {QStringLiteral("AGORA"), Now().toQDateTime()}});
        return true;
    });
}

// A key not made yet numbers automatically: GerarNumero creates it so at
// the first document, and the window must not take a code it would replace.
bool TdtmSistema::NumeracaoAutomatica(const QString &chave)
{
    const LinhaNumeracao linha = lerNumeracao(IBODatabase, chave, false);
    return !linha.existe || linha.automatica;
}

// Numbers typed in the numbering window are kept in the five-digit form.
void TdtmSistema::tblNumeracaoBeforePost(Dataset &dataset)
{
    Field &numero = dataset.FieldByName(QStringLiteral("CD_NUMERACAO"));
    numero.SetAsString(cincoDigitos(comoNumero(numero.AsString())));
}

bool TdtmSistema::TemAcesso(const QString &codigo)
{
    return TemAcesso(codigo, IdGrupo);
}

bool TdtmSistema::TemAcesso(const QString &codigo, int idGrupo)
{
    if (!tblGrupos.Active())
        tblGrupos.Open();
    // Placing the groups on the group places its rights too.
    const bool grupoEncontrado = tblGrupos.Locate(QStringLiteral("ID_GRUPO"), QVariant(idGrupo));
    if (!tblAcessos.Active())
        tblAcessos.Open();
    if (!tblGruposAcessos.Active())
        tblGruposAcessos.Open();
    if (!tblAcessos.Locate(QStringLiteral("CD_ACESSO"), QVariant(codigo)))
        return true;
    // A group that does not exist has no rights rows: nothing denies.
    if (!grupoEncontrado)
        return true;
    if (!tblGruposAcessos.Locate(QStringLiteral("ID_ACESSO"), tblAcessos.FieldByName(QStringLiteral("ID_ACESSO")).Value()))
        return true;
    return tblGruposAcessos.FieldByName(QStringLiteral("TP_ACESSO")).AsString() == u"S";
}

TDateTime TdtmSistema::DataHoraServidor()
{
    tblServerDateTime.Open();
    const Field &servidor = tblServerDateTime.FieldByName(QStringLiteral("DT_SERVIDOR"));
    const TDateTime valor = servidor.IsNull() ? TDateTime() : TDateTime::fromQDateTime(servidor.AsDateTime());
    tblServerDateTime.Close();
    return valor.value() == 0 ? Now() : valor;
}
