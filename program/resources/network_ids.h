// Identifiers of the network calculators' form (network.rc), shared by the resource script and
// the code. Plain #defines, so that the resource compiler reads them too.
#ifndef ZELKOR_NETWORK_IDS_H
#define ZELKOR_NETWORK_IDS_H

// One form for the resistance, capacitance and inductance networks: four value fields show one
// page of 24 slots; six page buttons.
#define IDD_NETWORK 192
#define IDC_NETWORK_MODE 1160
#define IDC_NETWORK_MODE_SPIN 1136
#define IDC_NETWORK_SLOT_LABEL1 1170
#define IDC_NETWORK_SLOT_LABEL2 1171
#define IDC_NETWORK_SLOT_LABEL3 1172
#define IDC_NETWORK_SLOT_LABEL4 1173
#define IDC_NETWORK_VALUE1 1144
#define IDC_NETWORK_VALUE2 1145
#define IDC_NETWORK_VALUE3 1146
#define IDC_NETWORK_VALUE4 1147
#define IDC_NETWORK_VALUE_UNITS1 1161
#define IDC_NETWORK_VALUE_UNITS2 1162
#define IDC_NETWORK_VALUE_UNITS3 1163
#define IDC_NETWORK_VALUE_UNITS4 1164
#define IDC_NETWORK_VALUE_UNITS1_SPIN 1137
#define IDC_NETWORK_VALUE_UNITS2_SPIN 1138
#define IDC_NETWORK_VALUE_UNITS3_SPIN 1139
#define IDC_NETWORK_VALUE_UNITS4_SPIN 1140
#define IDC_NETWORK_RESULT 1148
#define IDC_NETWORK_RESULT_UNITS 1165
#define IDC_NETWORK_RESULT_UNITS_SPIN 1141
#define IDC_NETWORK_SYMBOL 1174
#define IDC_NETWORK_PAGE1 1143
#define IDC_NETWORK_PAGE2 1149
#define IDC_NETWORK_PAGE3 1150
#define IDC_NETWORK_PAGE4 1151
#define IDC_NETWORK_PAGE5 1152
#define IDC_NETWORK_PAGE6 1153

#endif
