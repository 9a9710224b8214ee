<meta name="keywords" content="web shop"/>
<meta name="author" content="Ann"/>

