<div class='' >
<h1 class='title' align=''>Shop</h1>


</div>
