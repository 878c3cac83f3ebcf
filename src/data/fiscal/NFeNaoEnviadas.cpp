// Setting aside the signed NF-e files that a stopped emission left unsent.

#include "data/fiscal/NFeNaoEnviadas.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>

namespace {

constexpr int kTamanhoChave = 44;
// The part of a key that names the invoice: issuer CNPJ, model, series and
// number (positions 7 to 34).
constexpr int kInicioNumeracao = 6;
constexpr int kTamanhoNumeracao = 28;
const QString kSufixoNFe = QStringLiteral("-nfe.xml");

QString chaveDoArquivo(const QString &Nome)
{
    if (!Nome.endsWith(kSufixoNFe, Qt::CaseInsensitive))
        return QString();
    const QString chave = Nome.left(Nome.size() - kSufixoNFe.size());
    for (const QChar c : chave)
        if (!c.isDigit())
            return QString();
    return chave.size() == kTamanhoChave ? chave : QString();
}

// A file the authority answered holds its protocol.
bool temProtocolo(const QString &Arquivo)
{
    QFile arquivo(Arquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        return true; // unreadable: left where it is
    const QByteArray texto = arquivo.readAll();
    return texto.contains("<protNFe") || texto.contains("<nfeProc");
}

// The names in the folder of the files of the key's number, whatever their
// key's other digits. A month's folder holds every invoice of the month: the
// names are read as they come, compared at their fixed places, nothing
// sorted or looked at further.
QStringList mesmoNumero(const QString &Pasta, const QString &Chave)
{
    QStringList nomes;
    DIR *pasta = ::opendir(QFile::encodeName(Pasta).constData());
    if (!pasta)
        return nomes;
    const QByteArray numeracao = Chave.mid(kInicioNumeracao, kTamanhoNumeracao).toLatin1();
    while (const dirent *entrada = ::readdir(pasta)) {
        const QByteArray nome(entrada->d_name);
        if (nome.size() == kTamanhoChave + kSufixoNFe.size()
            && nome.mid(kInicioNumeracao, kTamanhoNumeracao) == numeracao)
            nomes << QFile::decodeName(nome);
    }
    ::closedir(pasta);
    return nomes;
}

bool chaveEmAlgumaVenda(Connection &Conexao, const QString &Chave)
{
    Query consulta(Conexao);
    consulta.SetSQL(QStringLiteral("SELECT COUNT(*) AS QUANTIDADE FROM OVN_VENDAS WHERE CD_NFE_CHAVE = :CHAVE"));
    consulta.ParamByName(QStringLiteral("CHAVE")).SetAsString(Chave);
    consulta.Open();
    return consulta.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger() > 0;
}

// A free name in the folder: the name itself, else with ".1", ".2"...
// appended.
QString nomeLivre(const QDir &Pasta, const QString &Nome)
{
    QString nome = Nome;
    for (int i = 1; Pasta.exists(nome); ++i)
        nome = Nome + QStringLiteral(".%1").arg(i);
    return nome;
}

} // namespace

QStringList SepararNFeNaoEnviadas(Connection &Conexao, const QString &ArquivoEnviado)
{
    const QFileInfo enviado(ArquivoEnviado);
    const QString chaveEnviada = chaveDoArquivo(enviado.fileName());
    if (chaveEnviada.isEmpty())
        return {};
    QDir pasta = enviado.dir();
    QStringList separados;
    for (const QString &nome : mesmoNumero(pasta.path(), chaveEnviada)) {
        const QString chave = chaveDoArquivo(nome);
        if (chave.isEmpty() || chave == chaveEnviada || temProtocolo(pasta.filePath(nome))
            || chaveEmAlgumaVenda(Conexao, chave))
            continue;
        QDir naoEnviadas(pasta.filePath(PastaNFeNaoEnviadas()));
        if (!naoEnviadas.exists() && !pasta.mkpath(PastaNFeNaoEnviadas()))
            continue;
        if (QFile::rename(pasta.filePath(nome), naoEnviadas.filePath(nomeLivre(naoEnviadas, nome))))
            separados << pasta.filePath(nome);
    }
    return separados;
}
