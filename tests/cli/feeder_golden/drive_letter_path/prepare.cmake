# The feeder in the scratch folder, named with a drive letter and
# backslashes (@NATIVE_WORK@) where the program runs on Windows.
file(COPY_FILE "${CASE}/input.json" "${WORK}/feeder.json")
