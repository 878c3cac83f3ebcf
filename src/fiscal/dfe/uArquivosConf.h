#pragma once

#include "fiscal/dfe/fscTipoEvento.h"

#include <QDateTime>
#include <QList>
#include <QString>

class IniFile;
class TConfiguracoes;

// The parts a document folder is made of, in the order OrdenacaoPath gives.
enum class TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral };

// One entry of TArquivosConf::OrdenacaoPath.
class TOrdenacaoPathItem {
public:
    TTagOrdenacaoPath Item = TTagOrdenacaoPath::opNenhum;
    // "(nenhum)", "CNPJ", "Modelo", "Data", "Literal".
    QString GetDisplayName() const;
};

// Folders of downloaded documents.
class TDownloadConf {
public:
    QString PathDownload;
    bool SepararPorNome = false;
};

// Files and folders of a fiscal component. Folders are written with "/" and
// kept with a trailing "/". The folder defaults are beside the executable
// (ProgramFolder): "Docs" for saved files, "Schemas" for the XSD files and
// the endpoint table file named after the table.
class TArquivosConf {
public:
    explicit TArquivosConf(TConfiguracoes &AOwner);
    virtual ~TArquivosConf();
    TArquivosConf(const TArquivosConf &) = delete;
    TArquivosConf &operator=(const TArquivosConf &) = delete;

    // Reading an empty folder of a tree with an owner materialises its
    // default; the value is trimmed and ends with "/".
    QString PathSalvar() const;
    void SetPathSalvar(const QString &AValue) { m_pathSalvar = AValue; }
    QString PathSchemas() const;
    void SetPathSchemas(const QString &AValue) { m_pathSchemas = AValue; }
    QString IniServicos() const;
    void SetIniServicos(const QString &AValue) { m_iniServicos = AValue; }

    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    QList<TOrdenacaoPathItem> OrdenacaoPath;
    bool SepararPorAno = false;
    // Per-day folders imply per-month folders.
    bool SepararPorMes() const { return m_separarPorMes; }
    void SetSepararPorMes(bool AValue);
    bool SepararPorDia() const { return m_separarPorDia; }
    void SetSepararPorDia(bool AValue);
    TDownloadConf DownloadDFe;

    // The folder for a document: the base (PathSalvar when empty) followed
    // by the parts of OrdenacaoPath (filled once from the flags when empty);
    // created when missing; without a trailing "/".
    virtual QString GetPath(const QString &APath, const QString &ALiteral, const QString &CNPJ = QString(),
                            const QDateTime &AData = QDateTime(), const QString &ModeloDescr = QString());
    QString GetPathDownload(const QString &xNome = QString(), const QString &CNPJ = QString(),
                            const QDateTime &AData = QDateTime());
    QString GetPathEvento(TfscTpEvento tipoEvento, const QString &xNome = QString(), const QString &CNPJ = QString(),
                          const QDateTime &AData = QDateTime());

    virtual void Assign(const TArquivosConf &Origem);
    virtual void GravarIni(IniFile &AIni) const;
    virtual void LerIni(const IniFile &AIni);

protected:
    TConfiguracoes &m_owner;

private:
    QString BaseDownload(const QString &xNome);

    mutable QString m_pathSalvar;
    mutable QString m_pathSchemas;
    mutable QString m_iniServicos;
    bool m_separarPorMes = false;
    bool m_separarPorDia = false;
};

// The folder with a trailing "/" (an empty folder stays empty).
QString PathComBarra(const QString &Pasta);
