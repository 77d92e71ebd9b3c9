/*
 * Defines the list columns for product types; the constructor chooses LayoutTime::AtOpen and
 * therefore builds no layout itself.
 */
#include "masters/reference/clsTipe.h"

clsTipe::clsTipe() : CodeMasterData(kTable, LayoutTime::AtOpen) {}

void clsTipe::InitListField()
{
    setLayout({{"Tipe", "Tipe_ID", 2000, 0, ""},
               {"Description", "Tipe_Desc", 5000, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}
