# index.html: the template with the key table put in.
file(READ ${TABLE} KEY_TABLE)
configure_file(${TEMPLATE} ${OUT} @ONLY)
