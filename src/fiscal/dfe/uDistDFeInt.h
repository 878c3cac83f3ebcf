#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"

#include <QString>

// The DF-e distribution request (distDFeInt): the documents and events
// addressed to a taxpayer, from a sequence number (NSU) on, one NSU, or one
// access key. The document kind is given at creation:
//
//   value               NF-e                                MDF-e
//   AtributoNamespace   xmlns="http://www.portalfiscal.inf.br/nfe"   xmlns="http://www.portalfiscal.inf.br/mdfe"
//   GrupoEnvoltorio     "nfeDadosMsg"                       empty (no wrapper)
//   GrupoConsChave      "consChNFe"                         "consChMDFe"
//   TagChave            "chNFe"                             "chMDFe"
//   IncluirCUFAutor     true                                false
class TDistDFeInt {
public:
    TDistDFeInt(const QString &Versao, const QString &AtributoNamespace, const QString &GrupoEnvoltorio,
                const QString &GrupoConsChave, const QString &TagChave, bool IncluirCUFAutor);

    TGerador Gerador;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    // State code of the author; not written when 0.
    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString chDFe;

    QString Versao;
    QString AtributoNamespace;
    QString GrupoEnvoltorio;
    QString GrupoConsChave;
    QString TagChave;
    bool IncluirCUFAutor = true;

    // Writes the request into Gerador.ArquivoFormatoXML (cleared first);
    // true when the writer collected no alert. One query is written, by this
    // priority: NSU when set, else the key when set, else from ultNSU on.
    bool GerarXML();
};

// An NSU text as the request writes it: a 32-bit number (0 for a text that
// is not one, or beyond the largest 32-bit signed number) as 15 digits.
QString FormatarNSU(const QString &NSU);
