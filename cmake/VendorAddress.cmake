# The maker's web page: reported by the VST3 factory and opened by the slot machine's X button.
set(QEL_VENDOR_URL "https://tobrin.example.com/" CACHE STRING "The maker's web address (complete, with its scheme)")

if(NOT QEL_VENDOR_URL MATCHES "^https?://[^ ]+$")
    message(FATAL_ERROR "QEL_VENDOR_URL must be a complete http(s) address without spaces: '${QEL_VENDOR_URL}'")
endif()

# On Linux the framework hands the address to /bin/sh inside double quotes to start a browser,
# so nothing that the shell expands there may stand in it.
string(FIND "${QEL_VENDOR_URL}" "$" _qel_dollar)
string(FIND "${QEL_VENDOR_URL}" "`" _qel_backtick)
string(FIND "${QEL_VENDOR_URL}" "\\" _qel_backslash)
string(FIND "${QEL_VENDOR_URL}" "\"" _qel_quote)
if(NOT (_qel_dollar EQUAL -1 AND _qel_backtick EQUAL -1 AND _qel_backslash EQUAL -1 AND _qel_quote EQUAL -1))
    message(FATAL_ERROR "QEL_VENDOR_URL must not contain $, `, \\ or \": '${QEL_VENDOR_URL}'")
endif()
