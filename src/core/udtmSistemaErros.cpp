// Database errors and unhandled exceptions of the system data module: the
// daily log, the message and the decision by the server's error code.

#include "core/udtmSistema.h"

#include "core/EncerrarPrograma.h"
#include "core/FuncoesSistema.h"
#include "core/LogErros.h"
#include "core/uAppVerInfo.h"
#include "platform/ui/DialogService.h"

#include <QScopedValueRollback>

namespace {

enum class Depois { Continuar, Reconectar, Encerrar };

struct Tratamento {
    DialogService::Kind tipo;
    QString mensagem;
    Depois depois;
};

Tratamento erro(const QString &mensagem)
{
    return {DialogService::Kind::Error, mensagem, Depois::Encerrar};
}

Tratamento aviso(const QString &mensagem)
{
    return {DialogService::Kind::Warning, mensagem, Depois::Continuar};
}

const QString PerguntaReconectar = QStringLiteral("A conexão com o banco de dados foi perdida. Deseja reconectar?");

Tratamento tratamentoDe(const DatabaseError &error, const QString &banco)
{
    // Firebird reports a broken connection under several codes, often below
    // the general network error: all of them offer the reconnection. The
    // codes of a first connection that is refused keep their messages.
    if (error.kind() == DatabaseErrorKind::LostConnection)
        return {DialogService::Kind::Confirmation, PerguntaReconectar, Depois::Reconectar};
    switch (error.primaryCode()) {
    case 335544333: // internal consistency check
        return erro(QStringLiteral(
            "O banco de dados parece estar inconsistente.\r\rPor favor, contacte o administrador do sistema."));
    case 335544335: // database corrupted
        return erro(QStringLiteral(
            "O banco de dados parece estar corrompido.\r\rPor favor, contacte o administrador do sistema."));
    case DatabaseError::Deadlock:
        return aviso(QStringLiteral("Este registro está em uso por outro usuário. Clique OK para continuar"));
    case DatabaseError::LockConflict:
        return aviso(QStringLiteral("Ocorreu uma atualização simultânea de registro."));
    case 335544375: // server unavailable
        return erro(QStringLiteral(
            "Servidor de banco de dados Firebird não disponível.\rPor favor, contacte o administrador do sistema."));
    case 335544404: // database corrupt
        return erro(
            QStringLiteral("O banco de dados está corrompido.\r\rPor favor, contacte o administrador do sistema."));
    case DatabaseError::ForeignKey:
        return aviso(QStringLiteral(
            "Houve uma violação de integridade no sistema. Não é possível realizar esta operação."));
    case DatabaseError::UniqueKey:
        return aviso(QStringLiteral("Não é possível confirmar um registro duplicado. Clique OK para continuar"));
    case 335544704: // host not found
        return erro(QStringLiteral("O endereço IP do servidor especificado no arquivo INI não foi encontrado.\r\r"
                                   "Por favor, contacte o administrador da rede."));
    case DatabaseError::NetworkError:
        return erro(QStringLiteral("Não foi possível conectar ao banco:") + banco
                    + QStringLiteral("\r\rPor favor, contacte o administrador da rede."));
    case 335544472: // login refused (the database login of sistema.ini)
        return erro(QStringLiteral("Não foi possível conectar ao banco ") + banco
                    + QStringLiteral(": usuário ou senha do banco de dados inválidos.\r\rPor favor, contacte o "
                                     "administrador do sistema."));
    default:
        return erro(QStringLiteral("Ocorreu uma inconsistência ao realizar esta operação.\r\rA execução do sistema "
                                   "será interrompida neste momento.\r\rPor favor, comunique esta ocorrência ao "
                                   "administrador do sistema."));
    }
}

// The server's message lines, each ended by a line end, and one more.
QString corpoErroBanco(const DatabaseError &error)
{
    QString corpo;
    for (const QString &linha : error.messageLines())
        corpo += linha + QStringLiteral("\r\n");
    return corpo;
}

} // namespace

void TdtmSistema::GravarLog(const QString &modulo, const QString &versao, const QString &corpo) const
{
    GravarLogErro(CaminhoSistema, {modulo, Formulario, versao, NomeComputador(), NomeUsuario}, corpo);
}

void TdtmSistema::GravarLogErroBanco(const DatabaseError &error) const
{
    GravarLog(AppVerInfo->OriginalFilename(), AppVerInfo->FileVersion(), corpoErroBanco(error));
}

ErrorDecision TdtmSistema::IBODatabaseError(Connection &sender, const DatabaseError &error)
{
    // A failing statement of a fix-up script is expected: nothing to say.
    if (error.ignored())
        return ErrorDecision::Abort;
    // Another workstation holds the seeding lock: it is taken again.
    if (m_travandoSemeadura && error.anotherTransactionInTheWay())
        return ErrorDecision::Raise;
    // A try of the reconnection: its loop says what failed.
    if (m_reconexao == Reconexao::Tentando)
        return ErrorDecision::Raise;
    GravarLogErroBanco(error);
    const Tratamento tratamento = tratamentoDe(error, sender.DatabaseName());
    switch (tratamento.depois) {
    case Depois::Continuar:
        // A refusal whose caller shows its own text (a refused delete) is
        // only logged.
        if (!error.toldByCaller())
            Dialogs().Message(tratamento.tipo, tratamento.mensagem, DialogService::Ok);
        break;
    case Depois::Encerrar:
        Dialogs().Message(tratamento.tipo, tratamento.mensagem, DialogService::Ok);
        EncerrarPrograma();
    case Depois::Reconectar:
        // The interrupted operation is not tried again.
        reconectar(sender, tratamento.mensagem);
        break;
    }
    return ErrorDecision::Abort;
}

void TdtmSistema::reconectar(Connection &sender, const QString &pergunta)
{
    // Another connection of this process broke while the question is open
    // (a timer ran, say): the answer to that question serves it too.
    if (m_reconexao != Reconexao::Nenhuma)
        return;
    QScopedValueRollback<Reconexao> estado(m_reconexao);
    QString texto = pergunta;
    for (;;) {
        m_reconexao = Reconexao::Perguntando;
        if (!Dialogs().Question(texto))
            EncerrarPrograma();
        m_reconexao = Reconexao::Tentando;
        try {
            IBODatabase.Reconnect();
            if (m_contadores)
                m_contadores->Reconnect();
            if (&sender != &IBODatabase && &sender != m_contadores.get())
                sender.Reconnect();
            break;
        } catch (const DatabaseError &error) {
            GravarLogErroBanco(error);
        } catch (const EProgramaEncerrado &) {
            throw;
        } catch (const Exception &error) {
            GravarLog(AppVerInfo->OriginalFilename(), AppVerInfo->FileVersion(), error.message());
        }
        texto = QStringLiteral("Não foi possível reconectar ao banco:") + sender.DatabaseName()
            + QStringLiteral("\r\r") + pergunta;
    }
    m_reconexao = Reconexao::Nenhuma;
    IBODatabaseAfterConnect();
}

void TdtmSistema::ApplicationEventsException(const QString &mensagem)
{
    GravarLog(Modulo, Versao, mensagem);
    Dialogs().Message(DialogService::Kind::Plain, u'\r' + mensagem + u'\r', DialogService::Ok);
}
