#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/fscTipoEvento.h"
#include "fiscal/mdfe/MDFeConversao.h"

#include <QString>
#include <QStringList>

class TFiscalDFeReport;

namespace mdfe {

class TInfEvento;
class TMDFe;
class TinfMunDescargaCollectionItem;

// The texts of the DAMDFE and of the MDF-e event printout, the same whatever
// the layout draws around them.

// The issuer's data under its name, one line each: street and number (no
// number when "0"), complement and district when set, "CEP: ... - city -
// state", "CNPJ: ...", "INSCRIÇÃO ESTADUAL: ...", "TELEFONE: ...", and the
// component's "SITE: " and "E-MAIL: " when set.
QStringList DadosEmitenteDAMDFe(const TMDFe &MDFe, const TFiscalDFeReport &Componente);

// The protocol box: for any emission but the normal one, the contingency
// notice (Contingencia set: it prints small); otherwise the component's
// Protocolo when set, else nProt, three blanks and dhRecbto.
QString ProtocoloDAMDFe(const TMDFe &MDFe, const QString &Protocolo, bool &Contingencia);

// "MODAL RODOVIÁRIO DE CARGA" and the others.
QString ModalDAMDFe(TModalidadeMDFe Modal);
// "PESO TOTAL (Ton)" for tonnes, else "PESO TOTAL (Kg)".
QString TituloPesoDAMDFe(TfscUnidadeMedida Unidade);

// Road block: the plates of the traction vehicle and of each trailer
// ("ABC-1234 - UF"), their RNTRC, the drivers' CPF and names, the toll
// vouchers' columns and the insurance texts, one line per entry.
QStringList PlacasDAMDFe(const TMDFe &MDFe);
QStringList RNTRCDAMDFe(const TMDFe &MDFe);
struct TColunasDAMDFe {
    QStringList primeira;
    QStringList segunda;
    QStringList terceira;
};
TColunasDAMDFe CondutoresDAMDFe(const TMDFe &MDFe);
TColunasDAMDFe ValePedagioDAMDFe(const TMDFe &MDFe);
// The responsible party of the first insurance entry ("EMITENTE" or
// "TOMADOR SERVICO"), empty without insurance.
QString ResponsavelSeguroDAMDFe(const TMDFe &MDFe);
// Insurer names, policy numbers and the endorsement numbers joined by "; ".
TColunasDAMDFe SegurosDAMDFe(const TMDFe &MDFe);

// The documents of an unloading municipality, alternately in the left
// (positions 0, 2, ...) and the right column: CT-e, paper CT (with the
// manifest issuer's CNPJ), NF-e, paper NF and carried MDF-e.
void DocumentosDAMDFe(const TinfMunDescargaCollectionItem &Municipio, const QString &CNPJEmitente,
                      QStringList &Esquerda, QStringList &Direita);

// infCpl with every "&lt;BR&gt;" (any case) and every ";" as a line break.
QString ObservacaoDAMDFe(const QString &infCpl);

// The status message: the homologation message alone in homologation;
// otherwise "MDF-E NÃO ENVIADO PARA SEFAZ" without a protocol, else (later
// ones replacing earlier ones) "MDF-e CANCELADO" (101 or Cancelada), "MDF-e
// ENCERRADO" (100 with Encerrado), "MDF-e DENEGADO" (110) and the protocol's
// reason for any status but 100, 101 and 110. Empty for none.
QString MensagemStatusDAMDFe(const TMDFe &MDFe, bool Cancelada, bool Encerrado);

// The three title lines of an event printout (the correction letter's for
// the kinds without their own).
QStringList TitulosEventoMDFe(TfscTpEvento Tipo);
// The description memo of cancellation, closing and driver inclusion;
// empty for the other kinds.
QString DescricaoEventoImpressaMDFe(const TInfEvento &Evento);

} // namespace mdfe
