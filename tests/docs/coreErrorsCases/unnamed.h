// A head that throws "Error during function execution: " and names no
// row of the table.
