#pragma once

// The program's shared routines, by concern. Include the one header a file
// needs, or this one for all of them.
#include "core/FuncoesBoleto.h"
#include "core/FuncoesData.h"
#include "core/FuncoesDocumentos.h"
#include "core/FuncoesEmail.h"
#include "core/FuncoesMoeda.h"
#include "core/FuncoesSistema.h"
#include "core/FuncoesTexto.h"
