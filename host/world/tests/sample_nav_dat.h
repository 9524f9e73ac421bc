// A few stations of the sample navaid file around the demo field, in the nav.dat
// 810 format, for the tests of the reader and of the stations.
#pragma once

inline constexpr const char* SAMPLE_NAV_DAT =
    "I\n"
    "810 Version - test data\n"
    "2  55.80000000  037.30000000  600  414  50  0.0 ZV   ZVENIGOROD NDB\n"
    "3  55.66000000  037.45000000  590 11390 130  10.0 VKW  VOSKRESENKA VOR-DME\n"
    "12 55.66000000  037.45000000  590 11390 130  0.000 VKW  VOSKRESENKA VOR-DME\n"
    "4  55.62000000  037.05230000  591 11050  18  270.000 IVKA VK42 27 ILS-cat-I\n"
    "6  55.62110000  037.09520000  591 11050  10  300270.000 IVKA VK42 27 GS\n"
    "7  55.62000000  037.21450000  591  0  0  270.000 ---- VK42 27 OM\n"
    "99\n";
