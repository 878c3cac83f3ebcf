#include "core/ExcecoesNaoTratadas.h"

#include "core/FuncoesSistema.h"
#include "core/LogErros.h"
#include "core/udtmSistema.h"
#include "platform/base/Exception.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/VersionInfo.h"
#include "platform/ui/DialogService.h"

#include <cstdlib>

namespace {

// The entry of an exception when the system data module is not there.
void gravarSemModuloSistema(const QString &mensagem)
{
    // Only the program's file version and the computer name are known here; the other fields stay
    // empty.
    GravarLogErro(ProgramFolder(), {QString(), QString(), VersionInfo::program().fileVersion, NomeComputador(), QString()},
                  mensagem);
}

void registrarAoTerminar()
{
    // std::current_exception is null when terminate is reached with no exception in flight; then
    // nothing is logged.
    if (std::exception_ptr excecao = std::current_exception()) {
        const QString mensagem = MensagemDaExcecao(excecao);
        if (TdtmSistema *sistema = dtmSistema())
            sistema->GravarLog(sistema->Modulo, sistema->Versao, mensagem);
        else
            gravarSemModuloSistema(mensagem);
    }
    // A terminate handler must not return.
    std::abort();
}

} // namespace

QString MensagemDaExcecao(std::exception_ptr excecao)
{
    try {
        // The catch clauses are tried in order, so an Exception gives its message() before
        // std::exception is considered.
        std::rethrow_exception(excecao);
    } catch (const Exception &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

void TratarExcecaoNaoCapturada(std::exception_ptr excecao)
{
    try {
        // EAbort, including EProgramaEncerrado, passes silently. Every other exception falls
        // through to be logged.
        std::rethrow_exception(excecao);
    } catch (const EAbort &) {
        return;
    } catch (...) {
    }
    const QString mensagem = MensagemDaExcecao(excecao);
    // With the system data module present, logging and showing are left to
    // ApplicationEventsException.
    if (TdtmSistema *sistema = dtmSistema()) {
        sistema->ApplicationEventsException(mensagem);
        return;
    }
    gravarSemModuloSistema(mensagem);
    // The message is padded with carriage returns on both sides.
    Dialogs().Message(DialogService::Kind::Plain, u'\r' + mensagem + u'\r', DialogService::Ok);
}

void InstalarRegistroExcecoes()
{
    // Until this is called, exceptions that reach terminate are not logged.
    std::set_terminate(registrarAoTerminar);
}
