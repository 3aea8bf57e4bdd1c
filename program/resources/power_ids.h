// Identifiers of the power calculators' forms (power.rc), shared by the resource script and the
// code. Plain #defines, so that the resource compiler reads them too.
#ifndef ZELKOR_POWER_IDS_H
#define ZELKOR_POWER_IDS_H

// Ohm's law: the mode list picks the quantity solved for; the second-quantity list picks what
// the second input holds. The labels of the first input and of the result are read-only edits.
#define IDD_OHMS_LAW 175
#define IDC_OHMS_MODE 1150
#define IDC_OHMS_MODE_SPIN 1136
#define IDC_OHMS_FIRST_LABEL 1159
#define IDC_OHMS_FIRST 1144
#define IDC_OHMS_FIRST_UNITS 1151
#define IDC_OHMS_FIRST_UNITS_SPIN 1137
#define IDC_OHMS_SECOND_QUANTITY 1153
#define IDC_OHMS_SECOND_QUANTITY_SPIN 1138
#define IDC_OHMS_SECOND 1145
#define IDC_OHMS_SECOND_UNITS 1154
#define IDC_OHMS_SECOND_UNITS_SPIN 1139
#define IDC_OHMS_RESULT_LABEL 1160
#define IDC_OHMS_RESULT 1146
#define IDC_OHMS_RESULT_UNITS 1155
#define IDC_OHMS_RESULT_UNITS_SPIN 1140

// The other five forms share one layout: a mode list at the top, then up to five fields, each
// with its label on the left and, where it has units, a unit list on the right. Which field is an
// input and which the result depends on the form (see the calculators' code).
#define IDD_POWER 177 // also the current calculator's
#define IDD_HORSEPOWER 178
#define IDD_HP_CURRENT 179
#define IDD_HP_EFFICIENCY 180
#define IDD_POWER_FACTOR 181

#define IDC_POWER_MODE 1160
#define IDC_POWER_MODE_SPIN 1136
#define IDC_POWER_FIELD1 1144
#define IDC_POWER_FIELD2 1145
#define IDC_POWER_FIELD3 1146
#define IDC_POWER_FIELD4 1147
#define IDC_POWER_FIELD5 1148
#define IDC_POWER_LABEL1 1164
#define IDC_POWER_LABEL2 1165
#define IDC_POWER_LABEL3 1166
#define IDC_POWER_LABEL4 1167
#define IDC_POWER_LABEL5 1168
#define IDC_POWER_UNITS1 1161
#define IDC_POWER_UNITS2 1162
#define IDC_POWER_UNITS3 1163
#define IDC_POWER_UNITS1_SPIN 1137
#define IDC_POWER_UNITS2_SPIN 1138
#define IDC_POWER_UNITS3_SPIN 1139

#endif
