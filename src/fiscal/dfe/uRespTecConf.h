#pragma once

#include <QString>

class IniFile;
class TConfiguracoes;

// The technical responsible's identifier and code (CSRT), which the document
// kinds put into their documents.
class TRespTecConf {
public:
    explicit TRespTecConf(TConfiguracoes &AOwner);
    virtual ~TRespTecConf();
    TRespTecConf(const TRespTecConf &) = delete;
    TRespTecConf &operator=(const TRespTecConf &) = delete;

    int IdCSRT = 0;
    QString CSRT;

    virtual void Assign(const TRespTecConf &Origem);
    virtual void GravarIni(IniFile &AIni) const;
    virtual void LerIni(const IniFile &AIni);

protected:
    TConfiguracoes &m_owner;
};
