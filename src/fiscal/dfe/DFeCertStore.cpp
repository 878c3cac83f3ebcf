/*
 * Keeps each user's certificates as files in a private folder. Importar opens a PFX with the
 * user's password and writes it again, under the store's random key, as <serial>.p12; Listar and
 * Carregar decrypt those files with that key. The key is 32 random bytes kept in the folder's
 * .chave file, used as hex text. Carregar caches decrypted certificates by absolute path and
 * reuses one while the file's size and modification time are unchanged. The cache and the root
 * folder are process-wide, each behind its own mutex.
 */
#include "fiscal/dfe/DFeCertStore.h"

#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeLeituraLimitada.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <openssl/rand.h>

#include <sys/stat.h>

namespace {

QMutex &TravaRaiz()
{
    static QMutex trava;
    return trava;
}

QString &RaizDefinida()
{
    static QString raiz;
    return raiz;
}

// The certificates opened from the store, by file: opening one decrypts
// its key (PKCS#12 with PBKDF2), which every emission would otherwise pay.
// An entry serves while its file keeps its size and modification time.
struct CertificadoAberto {
    QDateTime modificado;
    qint64 tamanho = 0;
    DFeContextoCertificadoPtr contexto;
};

QMutex &TravaAbertos()
{
    static QMutex trava;
    return trava;
}

QHash<QString, CertificadoAberto> &CertificadosAbertos()
{
    static QHash<QString, CertificadoAberto> abertos;
    return abertos;
}

DFeContextoCertificadoPtr CertificadoJaAberto(const QFileInfo &Arquivo)
{
    QMutexLocker trava(&TravaAbertos());
    const auto aberto = CertificadosAbertos().constFind(Arquivo.absoluteFilePath());
    if (aberto == CertificadosAbertos().constEnd() || aberto->tamanho != Arquivo.size()
        || aberto->modificado != Arquivo.lastModified())
        return nullptr;
    return aberto->contexto;
}

void GuardarCertificadoAberto(const QFileInfo &Arquivo, const DFeContextoCertificadoPtr &Contexto)
{
    QMutexLocker trava(&TravaAbertos());
    CertificadosAbertos().insert(Arquivo.absoluteFilePath(), {Arquivo.lastModified(), Arquivo.size(), Contexto});
}

bool CriarPastaPrivada(const QString &pasta)
{
    // mkpath also succeeds for an existing folder, so the chmod to 0700 also applies to a folder
    // created earlier with wider permissions.
    if (!QDir().mkpath(pasta))
        return false;
    return ::chmod(QFile::encodeName(pasta).constData(), S_IRWXU) == 0;
}

bool GravarPrivado(const QString &caminho, const QByteArray &dados)
{
    // QSaveFile writes a temporary file and puts it in place only on commit, so a failed write
    // leaves any earlier file for that serial intact. The final chmod sets 0600 on the committed
    // file.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (arquivo.write(dados) != dados.size())
        return false;
    return arquivo.commit() && ::chmod(QFile::encodeName(caminho).constData(), S_IRUSR | S_IWUSR) == 0;
}

QString NomeArquivo(const QString &numeroSerie)
{
    // Keeps only hexadecimal digits so the serial can serve as a file name: "00:8a:01" becomes
    // "008A01.p12".
    QString limpo = numeroSerie.toUpper();
    limpo.remove(QRegularExpression(QStringLiteral("[^0-9A-F]")));
    return limpo + QStringLiteral(".p12");
}

} // namespace

DFeContextoCertificadoPtr ImportarPFXStore(const QByteArray &pfx, const QByteArray &senha)
{
    auto contexto = std::make_shared<DFeContextoCertificado>();
    switch (DFeCrypt::LerPFX(pfx, senha, *contexto)) {
    case DFeCrypt::ResultadoPFX::Ok:
        return contexto;
    case DFeCrypt::ResultadoPFX::Invalido:
        throw EFiscalDFeException(QStringLiteral("PFXDataToCertContextWinApi: DadosPFX informado não são válidos"));
    case DFeCrypt::ResultadoPFX::SenhaErrada:
        throw EFiscalDFeException(QStringLiteral("PFXDataToCertContextWinApi: Senha informada está errada"));
    case DFeCrypt::ResultadoPFX::SemChave:
        break;
    }
    throw EFiscalDFeException(
        QStringLiteral("PFXDataToCertContextWinApi: Falha ao localizar o Certificado com a Chave Privada."));
}

DFeCertStore::DFeCertStore(const QString &nomeStore) : m_nome(nomeStore) {}

QString DFeCertStore::PastaRaiz()
{
    QMutexLocker trava(&TravaRaiz());
    if (!RaizDefinida().isEmpty())
        return RaizDefinida();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ovani/certificados");
}

void DFeCertStore::DefinirPastaRaiz(const QString &pasta)
{
    QMutexLocker trava(&TravaRaiz());
    RaizDefinida() = pasta;
}

QString DFeCertStore::Pasta() const
{
    QString nome = m_nome;
    // The store name becomes a single folder level. Anything other than letters, digits, "_" and
    // "-" is dropped, so "../My" gives "My", and a name with nothing left falls back to "My".
    nome.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));
    if (nome.isEmpty())
        nome = QStringLiteral("My");
    return PastaRaiz() + QLatin1Char('/') + nome;
}

bool DFeCertStore::Abrir()
{
    // Short-circuits in order: the key is read or created only once both folders exist with mode
    // 0700.
    return CriarPastaPrivada(PastaRaiz()) && CriarPastaPrivada(Pasta()) && !SenhaDoStore().isEmpty();
}

QByteArray DFeCertStore::SenhaDoStore()
{
    const QString caminho = Pasta() + QStringLiteral("/.chave");
    QFile arquivo(caminho);
    // An existing key file of any size other than 32 bytes yields an empty key, which makes Abrir
    // return false; that file is not overwritten.
    if (arquivo.open(QIODevice::ReadOnly)) {
        const QByteArray chave = arquivo.readAll();
        if (chave.size() == 32)
            return chave.toHex();
        return QByteArray();
    }
    // No key file yet: 32 random bytes are written owner-only, and their 64-character hex text
    // serves as the PKCS#12 password.
    QByteArray chave(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(chave.data()), 32) != 1 || !GravarPrivado(caminho, chave))
        return QByteArray();
    return chave.toHex();
}

void DFeCertStore::Importar(const QByteArray &pfx, const QString &senha, TDadosCertificado &dados)
{
    QByteArray senhaUtf8 = senha.toUtf8();
    // The PFX is opened with the user's password before the store folder is touched, so a bad file
    // or a wrong password raises without creating anything.
    const DFeContextoCertificadoPtr contexto = ImportarPFXStore(pfx, senhaUtf8);
    ApagarSegredo(senhaUtf8);
    if (!Abrir())
        throw EFiscalDFeException(QStringLiteral("Não foi possível abrir a pasta de Certificados: ") + Pasta());
    // The file name comes from the sign-byte serial form, the same one Listar reports, so
    // importing the same certificate again replaces its file.
    DFeCrypt::PreencherDados(contexto->certificado.get(), dados, DFeCrypt::FormaSerie::ComByteDeSinal);
    QByteArray chaveStore = SenhaDoStore();
    // Encrypts key, certificate and chain again under the store key, so the user's password is
    // never needed afterwards.
    const QByteArray protegido = DFeCrypt::ExportarPFX(*contexto, chaveStore);
    ApagarSegredo(chaveStore);
    if (!GravarPrivado(Pasta() + QLatin1Char('/') + NomeArquivo(dados.NumeroSerie), protegido))
        throw EFiscalDFeException(QStringLiteral("Não foi possível gravar o Certificado na pasta: ") + Pasta());
}

void DFeCertStore::Listar(TListaCertificados &lista)
{
    lista.Clear();
    QByteArray chaveStore = SenhaDoStore();
    const QDir pasta(Pasta());
    // Files are visited in name order. One that is oversized, unreadable or does not open with the
    // store key is skipped silently.
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.p12")}, QDir::Files, QDir::Name);
    for (const QString &nome : arquivos) {
        QFile arquivo(pasta.filePath(nome));
        // A file larger than any certificate is not one of the store's.
        if (arquivo.size() > kTamanhoMaximoPFX || !arquivo.open(QIODevice::ReadOnly))
            continue;
        DFeContextoCertificado contexto;
        if (DFeCrypt::LerPFX(arquivo.read(kTamanhoMaximoPFX), chaveStore, contexto) != DFeCrypt::ResultadoPFX::Ok)
            continue;
        DFeCrypt::PreencherDados(contexto.certificado.get(), lista.New(), DFeCrypt::FormaSerie::ComByteDeSinal);
    }
    ApagarSegredo(chaveStore);
}

DFeContextoCertificadoPtr DFeCertStore::Carregar(const QString &numeroSerie)
{
    const QDir pasta(Pasta());
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.p12")}, QDir::Files, QDir::Name);
    // The store key is read only when a matching file is not already cached, and it is wiped after
    // the loop however the loop ends.
    QByteArray chaveStore;
    DFeContextoCertificadoPtr encontrado;
    for (const QString &nome : arquivos) {
        // chopped(4) strips ".p12". Leading "00" is ignored, so "008A01.p12" matches a request for
        // "8A01".
        if (!MesmoNumeroSerie(nome.chopped(4), numeroSerie))
            continue;
        const QFileInfo info(pasta.filePath(nome));
        if (DFeContextoCertificadoPtr aberto = CertificadoJaAberto(info)) {
            encontrado = aberto;
            break;
        }
        if (chaveStore.isEmpty())
            chaveStore = SenhaDoStore();
        QFile arquivo(info.filePath());
        auto contexto = std::make_shared<DFeContextoCertificado>();
        // A matching file that fails to open is passed over and the search goes on, so another
        // file for the same serial can still match.
        if (arquivo.size() <= kTamanhoMaximoPFX && arquivo.open(QIODevice::ReadOnly)
            && DFeCrypt::LerPFX(arquivo.read(kTamanhoMaximoPFX), chaveStore, *contexto) == DFeCrypt::ResultadoPFX::Ok) {
            GuardarCertificadoAberto(info, contexto);
            encontrado = contexto;
            break;
        }
    }
    ApagarSegredo(chaveStore);
    return encontrado;
}
