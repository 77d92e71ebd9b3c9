/*
 * Defines the list columns for areas; the constructor chooses LayoutTime::AtOpen and therefore
 * builds no layout itself.
 */
#include "masters/reference/clsArea.h"

clsArea::clsArea() : CodeMasterData(kTable, LayoutTime::AtOpen) {}

void clsArea::InitListField()
{
    setLayout({{"Area", "Area_ID", 2000, 0, ""},
               {"Description", "Area_Desc", 5000, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}
