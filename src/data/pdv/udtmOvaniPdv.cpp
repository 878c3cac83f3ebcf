// The point-of-sale action log: in the point-of-sale edition, one line per
// action on a sale, kept beside the executable in a file scrambled with the
// exchange files' scrambler, so that it is neither read nor edited as text.
//
// Several program instances may share the folder: each append holds a lock
// file while it reads the log, adds its line and replaces the log (the
// scrambler writes a new file and renames it over the old one). A log that
// cannot be read is left as it is, and the sale goes on whatever happens.

#include "data/comercial/udtmOvani.h"

#include "core/EncryptIt.h"
#include "core/udtmSistema.h"
#include "data/comercial/OvaniDatasets.h"
#include "platform/base/Win1252.h"

#include <QDateTime>
#include <QFile>
#include <QLockFile>

namespace OvaniAcaoPDV {
namespace {

constexpr quint16 ChaveLog = 9518;
// How long an append waits for another instance's.
constexpr int EsperaTravaMs = 5000;
const QString FimLinha = QStringLiteral("\r\n");

QStringList lerLinhas(const QString &arquivo)
{
    QFile texto(arquivo);
    if (!texto.open(QIODevice::ReadOnly))
        throw Exception(texto.errorString());
    QStringList linhas = Win1252::decode(texto.readAll()).split(FimLinha);
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

void gravarLinhas(const QString &arquivo, const QStringList &linhas)
{
    QFile texto(arquivo);
    if (!texto.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || texto.write(Win1252::encode(linhas.join(FimLinha) + FimLinha)) < 0 || !texto.flush())
        throw Exception(texto.errorString());
}

// Removes the plain-text work file however the append ends.
struct ArquivoTrabalho {
    QString caminho;
    ~ArquivoTrabalho() { QFile::remove(caminho); }
};

} // namespace
} // namespace OvaniAcaoPDV

using namespace OvaniAcaoPDV;

void TdtmOvani::RegistrarAcaoPDV(const QString &Acao)
{
    TdtmSistema *sistema = dtmSistema();
    if (sistema->Modulo != u"QZV")
        return;
    const QString log = sistema->CaminhoSistema + QStringLiteral("sys86.dll");
    try {
        QLockFile trava(log + QStringLiteral(".lock"));
        if (!trava.tryLock(EsperaTravaMs))
            return;
        // A work file left by an interrupted append holds its lines when no
        // log was written yet.
        ArquivoTrabalho trabalho{sistema->CaminhoSistema + QStringLiteral("temp.txt")};
        if (QFile::exists(log))
            DecryptFile(log, trabalho.caminho, ChaveLog);
        QStringList linhas;
        if (QFile::exists(trabalho.caminho))
            linhas = lerLinhas(trabalho.caminho);
        const QVariant vendedor =
            tblVendas.FieldByName(QStringLiteral("ID_VENDEDOR")).AsInteger() == 0
                ? QVariant()
                : OvaniDatasets::LerValor(conexao(),
                                          QStringLiteral("SELECT TX_NOME FROM OVN_VENDEDORES WHERE "
                                                         "ID_VENDEDOR = :ID"),
                                          tblVendas.FieldByName(QStringLiteral("ID_VENDEDOR")).AsInteger());
        linhas << QStringLiteral("[%1] Venda: %2; NFCe: %3; Vendendor:%4; Ação:%5")
                      .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                           tblVendasCD_VENDA.AsString(), tblVendas.FieldByName(QStringLiteral("CD_NFCE")).AsString(),
                           vendedor.toString(), Acao);
        gravarLinhas(trabalho.caminho, linhas);
        EncryptFile(trabalho.caminho, log, ChaveLog);
    } catch (const std::exception &) {
        // The log is a record of the point of sale, never a reason to stop a sale.
    }
}
