# The feeder under a name with letters beyond ASCII, which a Windows program
# opens only through the wide-character calls.
file(COPY_FILE "${CASE}/input.json" "${WORK}/Zähler-Ω.json")
